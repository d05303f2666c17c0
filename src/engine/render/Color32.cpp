/*
 * Builds a byte colour from a float one, channel by channel, alpha included.
 */
#include "engine/render/Color32.h"

#include <algorithm>
#include <cmath>

namespace tuft {
namespace {

std::uint8_t ToByte(float value) {
  if (!(value > 0)) return 0;  // also NaN
  // 0.5 gives 127.5, which rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::min(value, 1.0f) * 255.0f));
}

}  // namespace

Color32 Color32::From(Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace tuft
