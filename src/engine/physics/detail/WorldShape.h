#pragma once
// A collider's shape placed in the world, and the exact tests the world runs on it without Bullet:
// overlaps for the static-trigger grid, rays and sphere sweeps for queries.
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <cassert>
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"

namespace tuft::physics_detail {

struct WorldShape {
  ColliderShape type = ColliderShape::Sphere;
  Vector3 center;                                       // plane: a point on it
  Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
  Vector3 half;                                         // box: half extents along the axes
  float radius = 0;                                     // sphere
  Vector3 normal{0, 1, 0};                              // plane: the outside
  Bounds bounds;
  float boundRadius = 0;  // a sphere about `center` that holds the shape
};

// The shape of `dimensions` for an object at position/rotation/scale with the collider's centre.
WorldShape MakeWorldShape(const ColliderDimensions& dimensions, Vector3 position,
                          Quaternion rotation, Vector3 scale, Vector3 localCenter);

// The same shape after its object moved without turning or rescaling: only the centre and the
// box follow, so a sinking blade's trigger is not rebuilt. Gives what MakeWorldShape would give.
// Not for planes.
// In line: every step of every regrowing blade moves its trigger.
inline void MoveWorldShape(WorldShape& shape, Vector3 position, Quaternion rotation, Vector3 scale,
                           Vector3 localCenter) {
  assert(shape.type != ColliderShape::Plane && "a plane's box is the whole world");
  shape.center = localCenter == Vector3{}
                     ? position
                     : position + rotation * Vector3::Scale(scale, localCenter);
  // Halving and doubling are exact, so the size read back is the size the box was made with.
  shape.bounds = Bounds(shape.center, shape.bounds.Size());
}

// True when the two shapes overlap (touching is not overlapping). Two planes never do.
bool Overlaps(const WorldShape& a, const WorldShape& b);

// The point of a box nearest to p.
inline Vector3 ClosestPointOnBox(const WorldShape& box, Vector3 p) {
  const Vector3 d = p - box.center;
  Vector3 q = box.center;
  q += box.axis[0] * Mathf::Clamp(Vector3::Dot(d, box.axis[0]), -box.half.x, box.half.x);
  q += box.axis[1] * Mathf::Clamp(Vector3::Dot(d, box.axis[1]), -box.half.y, box.half.y);
  q += box.axis[2] * Mathf::Clamp(Vector3::Dot(d, box.axis[2]), -box.half.z, box.half.z);
  return q;
}

// Overlaps for a sphere and a box whose bounds are known to meet: the step's test of a saw
// against a blade, with no dispatch on the shapes' types. Overlaps gives the same answer.
inline bool SphereMeetsBox(const WorldShape& sphere, const WorldShape& box) {
#if defined(__SSE__)
  // ClosestPointOnBox with x, y and z side by side: every lane runs the same operations in the
  // same order, so the answer is the same bit for bit (but for the sign of a zero, which the
  // square drops). Each load takes the field that follows a vector into its fourth lane, which
  // only ever meets other fourth lanes and is never read.
  static_assert(offsetof(WorldShape, half) + 4 * sizeof(float) <= sizeof(WorldShape));
  const __m128 a0 = _mm_loadu_ps(&box.axis[0].x);
  const __m128 a1 = _mm_loadu_ps(&box.axis[1].x);
  const __m128 a2 = _mm_loadu_ps(&box.axis[2].x);
  const __m128 center = _mm_loadu_ps(&box.center.x);
  const __m128 half = _mm_loadu_ps(&box.half.x);
  const __m128 p = _mm_loadu_ps(&sphere.center.x);
  // The axes' x, y and z each across the three axes, for the three dot products at once.
  __m128 ax = a0, ay = a1, az = a2, unused = _mm_setzero_ps();
  _MM_TRANSPOSE4_PS(ax, ay, az, unused);
  const __m128 d = _mm_sub_ps(p, center);
  const __m128 dx = _mm_shuffle_ps(d, d, _MM_SHUFFLE(0, 0, 0, 0));
  const __m128 dy = _mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1));
  const __m128 dz = _mm_shuffle_ps(d, d, _MM_SHUFFLE(2, 2, 2, 2));
  const __m128 dots =
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, ax), _mm_mul_ps(dy, ay)), _mm_mul_ps(dz, az));
  // Mathf::Clamp(v, -h, h): v > h gives h, then v < -h gives -h (h is never negative).
  const __m128 lowest = _mm_xor_ps(half, _mm_set1_ps(-0.0f));
  const __m128 t = _mm_max_ps(lowest, _mm_min_ps(half, dots));
  __m128 q = _mm_add_ps(center, _mm_mul_ps(a0, _mm_shuffle_ps(t, t, _MM_SHUFFLE(0, 0, 0, 0))));
  q = _mm_add_ps(q, _mm_mul_ps(a1, _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 1, 1))));
  q = _mm_add_ps(q, _mm_mul_ps(a2, _mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 2, 2, 2))));
  const __m128 e = _mm_sub_ps(q, p);
  const __m128 sq = _mm_mul_ps(e, e);
  const float distanceSq = (_mm_cvtss_f32(sq) + _mm_cvtss_f32(_mm_shuffle_ps(sq, sq, 1))) +
                           _mm_cvtss_f32(_mm_shuffle_ps(sq, sq, 2));
  return distanceSq < sphere.radius * sphere.radius;
#else
  return (ClosestPointOnBox(box, sphere.center) - sphere.center).SqrMagnitude() <
         sphere.radius * sphere.radius;
#endif
}

// Distance from p to the shape; 0 inside.
float DistanceTo(const WorldShape& shape, Vector3 p);
Vector3 ClosestPoint(const WorldShape& shape, Vector3 p);

// The ray enters the shape within maxDistance; an origin inside the shape is no hit.
bool RayHit(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
            float& distance, Vector3& normal);

// A sphere moving from origin along direction (unit, or zero) over `length` touches the shape;
// distance 0 when it touches at the start. Point and normal are on the shape's surface.
bool SphereSweepHit(const WorldShape& shape, Vector3 origin, float radius, Vector3 direction,
                    float length, float& distance, Vector3& point, Vector3& normal);

}  // namespace tuft::physics_detail
