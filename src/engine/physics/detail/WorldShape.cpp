/*
 * Places collider shapes in the world and answers overlap, closest-point, distance, ray and
 * sphere-sweep questions about them with plain arithmetic, without asking Bullet. MakeWorldShape
 * turns dimensions and a pose into a WorldShape and sets the fields its type needs; the queries
 * then branch on that type. They rely on what it establishes: unit axes and normals, and sizes
 * that are not negative. Nothing is kept between calls, and the ray and sweep tests write their
 * outputs only when they return true.
 */
#include "engine/physics/detail/WorldShape.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace tuft::physics_detail {
namespace {

// Stands in for a plane's endless extent. Its square, 1e36, still fits a float, whose largest
// value is about 3.4e38.
constexpr float kHuge = 1e18f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Each box axis adds its half extent times the size of its world components. Half extents (2, 1,
// 1) turned 45 degrees about z reach 0.707 * 2 + 0.707 * 1 = 2.12 along x. Bounds takes a full
// size, hence the doubling.
Bounds BoxBounds(const WorldShape& s) {
  Vector3 e;
  for (int i = 0; i < 3; ++i) e += Abs(s.axis[i]) * Component(s.half, i);
  return Bounds(s.center, e * 2.0f);
}

// Separating axis test of two oriented boxes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  // For two nearly parallel edges the cross product shrinks to almost nothing, and both sides of
  // its test fall to about 0. This slack keeps rounding noise from passing for a separation there.
  constexpr float kEpsilon = 1e-6f;
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]) + kEpsilon;
    }
  }
  // From here on everything is in a's frame: t is the offset between centres, and column j of r is
  // b's axis j.
  Vector3 d = b.center - a.center;
  float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
  float ha[3] = {a.half.x, a.half.y, a.half.z};
  float hb[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::fabs(t[i]) >= ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) >= ra + hb[j]) return false;
  }
  // The nine cross products of an axis of a with one of b. They are not normalized: offset and
  // reaches all scale by the same length, so the comparison holds.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tl) >= ra + rb) return false;
    }
  }
  return true;
}

// Positive on the side the normal points to, negative behind it; a true distance only because the
// normal is a unit vector.
float SignedPlaneDistance(const WorldShape& plane, Vector3 p) {
  return Vector3::Dot(p - plane.center, plane.normal);
}

// How far a shape reaches below its centre along -n.
float ReachAlong(const WorldShape& s, Vector3 n) {
  switch (s.type) {
    case ColliderShape::Sphere:
      return s.radius;
    case ColliderShape::Box: {
      float reach = 0;
      for (int i = 0; i < 3; ++i)
        reach += Component(s.half, i) * std::fabs(Vector3::Dot(s.axis[i], n));
      return reach;
    }
    case ColliderShape::Plane:
      return kHuge;
  }
  return 0;
}

// Smallest t in [0, length] at which DistanceTo(p(t)) <= radius, for any convex shape.
bool ConvexSweep(const WorldShape& shape, Vector3 origin, float radius, Vector3 direction,
                 float length, float& hitT) {
  auto f = [&](float t) { return DistanceTo(shape, origin + direction * t); };
  if (f(0) <= radius) {
    hitT = 0;
    return true;
  }
  if (length <= 0) return false;
  // The distance along a line to a convex set is convex: find its minimum, then the first crossing.
  constexpr float kGolden = 0.618034f;
  // Golden-section search. On [0, 1] the probes are 0.382 and 0.618; if the left is lower, hi
  // becomes 0.618, the old left probe serves as the right one, and only 0.236 is evaluated anew.
  float lo = 0, hi = length;
  float m1 = hi - kGolden * (hi - lo), m2 = lo + kGolden * (hi - lo);
  float f1 = f(m1), f2 = f(m2);
  for (int i = 0; i < 40 && hi - lo > 1e-6f * length; ++i) {
    if (f1 < f2) {
      hi = m2, m2 = m1, f2 = f1;
      m1 = hi - kGolden * (hi - lo), f1 = f(m1);
    } else {
      lo = m1, m1 = m2, f1 = f2;
      m2 = lo + kGolden * (hi - lo), f2 = f(m2);
    }
  }
  float best = 0.5f * (lo + hi);
  // The search only closes in on the end of the path, so a distance still falling there would be
  // judged slightly short of it. Testing the end itself catches a touch right at length.
  if (f(length) <= radius && f(length) <= f(best)) best = length;
  if (f(best) > radius) return false;
  float a = 0, b = best;  // f(a) > radius >= f(b)
  // Convexity allows a single crossing between a and b, so halving finds it. b stays on the
  // touching side, which is why b is the answer.
  for (int i = 0; i < 40 && b - a > 1e-6f * length; ++i) {
    float m = 0.5f * (a + b);
    (f(m) <= radius ? b : a) = m;
  }
  hitT = b;
  return true;
}

}  // namespace

WorldShape MakeWorldShape(const ColliderDimensions& dimensions, Vector3 position,
                          Quaternion rotation, Vector3 scale, Vector3 localCenter) {
  WorldShape s;
  s.type = dimensions.shape;
  // MoveWorldShape computes the centre with the same expression; change both together or a moved
  // shape will differ from a rebuilt one.
  s.center = localCenter == Vector3{} ? position
                                      : position + rotation * Vector3::Scale(scale, localCenter);
  Vector3 absScale = Abs(scale);
  switch (s.type) {
    case ColliderShape::Sphere: {
      // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 with
      // scale (1, -3, 2) gives 1.5.
      s.radius = std::fabs(dimensions.radius) * std::max({absScale.x, absScale.y, absScale.z});
      s.bounds = Bounds(s.center, Vector3::One() * (2.0f * s.radius));
      s.boundRadius = s.radius;
      break;
    }
    case ColliderShape::Box: {
      s.axis[0] = (rotation * Vector3::Right()).Normalized();
      s.axis[1] = (rotation * Vector3::Up()).Normalized();
      s.axis[2] = (rotation * Vector3::Forward()).Normalized();
      s.half = Vector3::Scale(Abs(dimensions.halfExtents), absScale);
      s.bounds = BoxBounds(s);
      s.boundRadius = s.half.Magnitude();
      break;
    }
    case ColliderShape::Plane: {
      s.normal = (rotation * Vector3::Up()).Normalized();
      // Centred on the world's origin, not on the plane, so that the bounds check in Overlaps does
      // not turn away shapes far from the plane's own point.
      s.bounds = Bounds(Vector3::Zero(), Vector3::One() * (2.0f * kHuge));
      s.boundRadius = kHuge;
      break;
    }
  }
  return s;
}

Vector3 ClosestPoint(const WorldShape& shape, Vector3 p) {
  switch (shape.type) {
    case ColliderShape::Sphere: {
      Vector3 d = p - shape.center;
      float m = d.Magnitude();
      // The comparison also guards the division: with a radius of zero or more, m is above 0
      // whenever it divides.
      return m <= shape.radius ? p : shape.center + d * (shape.radius / m);
    }
    case ColliderShape::Box:
      return ClosestPointOnBox(shape, p);
    case ColliderShape::Plane: {
      float s = SignedPlaneDistance(shape, p);
      return s <= 0 ? p : p - shape.normal * s;
    }
  }
  return p;
}

float DistanceTo(const WorldShape& shape, Vector3 p) {
  switch (shape.type) {
    case ColliderShape::Sphere:
      return std::max(0.0f, (p - shape.center).Magnitude() - shape.radius);
    case ColliderShape::Box:
      return (p - ClosestPoint(shape, p)).Magnitude();
    case ColliderShape::Plane:
      return std::max(0.0f, SignedPlaneDistance(shape, p));
  }
  return 0;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  // The cheap rejection comes first, and SphereMeetsBox counts on it having passed.
  if (!a.bounds.Intersects(b.bounds)) return false;
  if (a.type == ColliderShape::Plane && b.type == ColliderShape::Plane) return false;
  if (b.type == ColliderShape::Plane)
    return SignedPlaneDistance(b, a.center) < ReachAlong(a, b.normal);
  if (a.type == ColliderShape::Plane)
    return SignedPlaneDistance(a, b.center) < ReachAlong(b, a.normal);
  if (a.type == ColliderShape::Sphere && b.type == ColliderShape::Sphere) {
    float r = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() < r * r;
  }
  if (a.type == ColliderShape::Sphere) return SphereMeetsBox(a, b);
  if (b.type == ColliderShape::Sphere) return SphereMeetsBox(b, a);
  return BoxesOverlap(a, b);
}

bool RayHit(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
            float& distance, Vector3& normal) {
  switch (shape.type) {
    case ColliderShape::Sphere: {
      Vector3 m = origin - shape.center;
      // The quadratic below has no leading coefficient, so direction must be a unit vector. From 5
      // away, aimed at the centre of a sphere of radius 2: b = -5, c = 21, disc = 4, t = 3.
      float c = m.SqrMagnitude() - shape.radius * shape.radius;
      if (c <= 0) return false;
      float b = Vector3::Dot(m, direction);
      if (b > 0) return false;
      float disc = b * b - c;
      if (disc < 0) return false;
      float t = -b - std::sqrt(disc);
      if (t > maxDistance) return false;
      distance = std::max(t, 0.0f);
      normal = (origin + direction * distance - shape.center).Normalized();
      return true;
    }
    case ColliderShape::Box: {
      Vector3 d = origin - shape.center;
      float tEnter = -std::numeric_limits<float>::infinity();
      float tExit = std::numeric_limits<float>::infinity();
      int enterAxis = -1;
      float enterSign = 0;
      for (int i = 0; i < 3; ++i) {
        float o = Vector3::Dot(d, shape.axis[i]);
        float v = Vector3::Dot(direction, shape.axis[i]);
        float h = Component(shape.half, i);
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, and otherwise they set no limit.
        if (std::fabs(v) < 1e-12f) {
          if (o < -h || o > h) return false;
          continue;
        }
        float t1 = (-h - o) / v, t2 = (h - o) / v;
        // Moving along the axis, the ray enters by the face at -h, whose outward normal is minus
        // the axis; moving against it, the times swap and so does the sign.
        float sign = -1;
        if (t1 > t2) std::swap(t1, t2), sign = 1;
        if (t1 > tEnter) tEnter = t1, enterAxis = i, enterSign = sign;
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
      }
      // No entering axis means a zero direction; a negative entry time means the origin is inside
      // the box.
      if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
      distance = tEnter;
      normal = shape.axis[enterAxis] * enterSign;
      return true;
    }
    case ColliderShape::Plane: {
      float s = SignedPlaneDistance(shape, origin);
      float v = Vector3::Dot(direction, shape.normal);
      if (s <= 0 || v >= 0) return false;
      float t = s / -v;
      if (t > maxDistance) return false;
      distance = t;
      normal = shape.normal;
      return true;
    }
  }
  return false;
}

bool SphereSweepHit(const WorldShape& shape, Vector3 origin, float radius, Vector3 direction,
                    float length, float& distance, Vector3& point, Vector3& normal) {
  float t = 0;
  switch (shape.type) {
    case ColliderShape::Sphere: {
      // Growing the target by the moving radius turns the sweep into a ray test. If c is not above
      // 0 they touch at the start, and t stays 0.
      float r = shape.radius + radius;
      Vector3 m = origin - shape.center;
      float c = m.SqrMagnitude() - r * r;
      if (c > 0) {
        float b = Vector3::Dot(m, direction);
        float disc = b * b - c;
        if (length <= 0 || b > 0 || disc < 0) return false;
        t = -b - std::sqrt(disc);
        if (t > length) return false;
      }
      break;
    }
    case ColliderShape::Plane: {
      float s = SignedPlaneDistance(shape, origin);
      if (s > radius) {
        float v = Vector3::Dot(direction, shape.normal);
        if (length <= 0 || v >= 0) return false;
        // The centre stops one radius short of the plane: height 3, radius 1 and v = -0.5 give t =
        // 4.
        t = (s - radius) / -v;
        if (t > length) return false;
      }
      break;
    }
    case ColliderShape::Box:
      if (!ConvexSweep(shape, origin, radius, direction, length, t)) return false;
      break;
  }
  distance = t;
  Vector3 c = origin + direction * t;
  point = ClosestPoint(shape, c);
  normal = (c - point).Normalized();
  // A centre that starts within the shape is its own closest point, which leaves no direction to
  // push along; the normal then opposes the motion, or points up without one.
  if (normal == Vector3{}) normal = direction == Vector3{} ? Vector3::Up() : -direction;
  return true;
}

}  // namespace tuft::physics_detail
