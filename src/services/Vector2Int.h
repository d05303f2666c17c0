#pragma once
// A 2D vector of 32-bit integers (pixel sizes).
#include <cstdint>

namespace tuft {

struct Vector2Int {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const Vector2Int&) const = default;
};

}  // namespace tuft
