/*
 * Stores a box as center and half size, and derives its corners on demand for the tests and for
 * merging. The constructor takes the full size and halves it, so FromMinMax with corners 0 and 4
 * on an axis gives center 2 and extent 2. Contains and Intersects count the faces as inside, so
 * boxes that merely touch intersect. Encapsulate grows this box to the smallest one holding both.
 */
#pragma once
// An axis-aligned box in world space: a collider's bounds, a query's reach.
#include <algorithm>

#include "engine/core/Math.h"

namespace tuft {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 middle, Vector3 size) : center(middle), extents(size * 0.5f) {}
  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
    return Bounds((min + max) * 0.5f, max - min);
  }

  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  constexpr Vector3 Size() const { return extents * 2.0f; }

  constexpr bool Contains(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    Vector3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  void Encapsulate(const Bounds& o) {
    Vector3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
    *this = FromMinMax({std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)},
                       {std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)});
  }
};

}  // namespace tuft
