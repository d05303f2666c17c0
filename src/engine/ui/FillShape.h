#pragma once
// The part of a unit square that a filled image shows: points in 0..1 on both axes (y up) and
// triangles by index. Used by Image; kept apart because it is plain geometry.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace tuft {

struct FillShape {
  std::vector<Vector2> points;
  std::vector<int> indices;
};

// The whole square for amount 1, nothing for amount 0. Radial sweeps measure angles with each
// region scaled to a square, so half the amount covers half the region.
FillShape BuildFillShape(Image::FillMethod method, int origin, bool clockwise, float amount);

}  // namespace tuft
