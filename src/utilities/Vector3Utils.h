#pragma once
// A vector with one component replaced.
#include "engine/core/Math.h"

namespace tuft {

class Vector3Utils {
 public:
  static constexpr Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
  static constexpr Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
  static constexpr Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
};

}  // namespace tuft
