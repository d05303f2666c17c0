#pragma once
// Planar vectors lifted to 3D (z = 0) with one component set or moved.
#include "engine/core/Math.h"

namespace tuft {

class Vector2Utils {
 public:
  static constexpr Vector3 SetX(Vector2 v, float x) { return {x, v.y, 0}; }
  static constexpr Vector3 SetY(Vector2 v, float y) { return {v.x, y, 0}; }
  static constexpr Vector3 MoveX(Vector2 v, float dx) { return {v.x + dx, v.y, 0}; }
  static constexpr Vector3 MoveY(Vector2 v, float dy) { return {v.x, v.y + dy, 0}; }
};

}  // namespace tuft
