#pragma once
// A collider's shape placed in the world, and the exact tests the world runs on it without Bullet:
// overlaps for the static-trigger grid, rays and sphere sweeps for queries.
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
void MoveWorldShape(WorldShape& shape, Vector3 position, Quaternion rotation, Vector3 scale,
                    Vector3 localCenter);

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
  return (ClosestPointOnBox(box, sphere.center) - sphere.center).SqrMagnitude() <
         sphere.radius * sphere.radius;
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
