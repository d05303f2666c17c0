#pragma once
// Size helpers for interface canvases.
#include "engine/core/Math.h"

namespace tuft {
class Canvas;
}

namespace tuft::Utilities {

class CanvasUtils {
 public:
  // The canvas's rectangle times its local scale: its width and height in screen pixels.
  static Vector2 CanvasSize(const Canvas& canvas);
};

}  // namespace tuft::Utilities
