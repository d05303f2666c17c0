#pragma once
#include "engine/core/Math.h"

namespace tuft {

class ColorUtil {
 public:
  // The same colour with its alpha replaced.
  static constexpr Color SetAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
  }
};

}  // namespace tuft
