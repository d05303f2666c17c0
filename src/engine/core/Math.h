/*
 * Plain float values passed by copy, with y up, z forward and x right. Vector3 carries the
 * arithmetic that Quaternion and Ray build on, and a Quaternion both combines with other rotations
 * and turns vectors through operator*. Rotation code expects unit quaternions, and nothing here
 * enforces that on construction. The Lerp functions clamp t to 0..1, while the LerpUnclamped ones
 * extrapolate.
 */
#pragma once
// Small value types for positions, rotations and colours, with the operations the game needs.
#include <algorithm>
#include <cmath>

namespace tuft {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  // Exact comparison, part by part, with no tolerance. Math.cpp relies on it to recognise the zero
  // vector that Normalized returns for a missing direction.
  constexpr bool operator==(const Vector3&) const = default;

  // Enough for comparing lengths, without the square root.
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // The unit vector, or zero for a vector too short to have a direction.
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
  }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order sets the sign: Cross(Up, Forward) is Right, and swapping the two gives the opposite.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  // With t = 1.5 the result lies half the distance beyond b.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Reflects a direction off the plane with the given unit normal.
  static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    // Direction (1, -1, 0) on normal (0, 1, 0) has dot -1, so twice the normal is added and the
    // result is (1, 1, 0). A normal that is not of unit length gives a wrong length and direction.
    return direction - normal * (2.0f * Dot(direction, normal));
  }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
  // w = 1 makes a default quaternion the identity, not an all-zero value.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}
  // Compares the stored parts, so q and -q differ here although they are the same rotation; Angle
  // treats them as equal.
  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation by z, then x, then y degrees (the order the engine's Euler angles use).
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quaternion a, Quaternion b);

  // In line: transforms, physics and particles turn points by the million.
  Quaternion operator*(Quaternion o) const {
    // The right-hand rotation is applied first: (a * b) * v equals a * (b * v). Swapping the
    // operands generally gives another rotation.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Gives q * v * inverse(q) for a unit q with two cross products instead of two quaternion
  // products. A 90 degree turn about Up has y = w = 0.7071; for Forward, t is (1.414, 0, 0), and
  // the sum (0, 0, 1) + (1, 0, 0) + (0, 0, -1) is Right.
  Vector3 operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // The conjugate, which is the inverse only at unit length; normalize first if the quaternion may
  // have drifted.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  Vector3 EulerAngles() const;
};

// A half-line: origin plus a unit direction (camera rays, physics queries).
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  constexpr Ray() = default;
  // Normalizing makes the distance in GetPoint a true length. If `towards` is too short the
  // direction is zero, and GetPoint returns the origin for every finite distance.
  Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Color {
  // Parts are not clamped, so sums and products may leave 0..1. The default is opaque black, not
  // Clear.
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr bool operator==(const Color&) const = default;
  // Scales alpha too, so halving a colour's brightness this way also halves its opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Lerp(Color a, Color b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
};

namespace Mathf {
inline constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works when a is above b: from 10 to 0, the value 2.5 gives 0.75. Equal ends would divide by
// zero, so they give 0.
inline constexpr float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// The tolerance is a millionth of the larger value, so 1000 and 1000.0005 match. Near zero that
// would shrink to nothing, so a floor of about 9.5e-7 takes over.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Landing on the target exactly prevents overshoot and jitter: from 9 towards 10 with step 3 the
  // result is 10, not 12.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace Mathf

}  // namespace tuft
