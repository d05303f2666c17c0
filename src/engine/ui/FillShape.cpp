/*
 * Builds the points and triangles for a partly filled unit square, from its arguments alone.
 * BuildFillShape settles the empty and full cases and cuts a bar for straight fills. For the rest,
 * RadialFor picks the centre and angles of the sweep, and RadialShape walks the square's outline
 * between the first and last ray and joins it to the centre as a fan.
 */
#include "engine/ui/FillShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tuft {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

FillShape Quad(float xMin, float yMin, float xMax, float yMax) {
  return {{{xMin, yMin}, {xMin, yMax}, {xMax, yMax}, {xMax, yMin}}, {0, 1, 2, 0, 2, 3}};
}

// One radial region: the sweep's centre and half-extents in the unit square, and the angles
// (degrees, counter-clockwise from +x) the region spans.
struct Radial {
  Vector2 centre;
  Vector2 scale;
  // A clockwise sweep starts at low + span instead and runs down to this angle.
  float low;   // degrees
  float span;  // degrees
};

Radial RadialFor(Image::FillMethod method, int origin) {
  switch (method) {
    case Image::FillMethod::Radial90: {
      // Corners in order of origin: bottom left, top left, top right, bottom right. Each span
      // covers the directions that point into the square.
      static constexpr Radial corners[] = {{{0, 0}, {1, 1}, 0, 90},
                                           {{0, 1}, {1, 1}, 270, 90},
                                           {{1, 1}, {1, 1}, 180, 90},
                                           {{1, 0}, {1, 1}, 90, 90}};
      return corners[std::clamp(origin, 0, 3)];
    }
    case Image::FillMethod::Radial180: {
      // Edge midpoints in order of origin: bottom, left, top, right. The half-extent is 0.5 along
      // the edge and 1 across it.
      static constexpr Radial edges[] = {{{0.5f, 0}, {0.5f, 1}, 0, 180},
                                         {{0, 0.5f}, {1, 0.5f}, -90, 180},
                                         {{0.5f, 1}, {0.5f, 1}, 180, 180},
                                         {{1, 0.5f}, {1, 0.5f}, 90, 180}};
      return edges[std::clamp(origin, 0, 3)];
    }
    default: {
      // Starting directions in order of origin: bottom, right, top, left.
      static constexpr float starts[] = {-90, 0, 90, 180};
      return {{0.5f, 0.5f}, {0.5f, 0.5f}, starts[std::clamp(origin, 0, 3)], 360};
    }
  }
}

// Where a ray from the origin (inside or on the edge of the box) leaves the box.
Vector2 LeaveBox(Vector2 direction, Vector2 boxMin, Vector2 boxMax) {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  // Near-zero components count as parallel to the sides. Rounding can make the cosine of 90
  // degrees slightly negative; with the centre on the left edge, boxMin.x is 0, and dividing it
  // would give distance 0 and collapse the ray onto the centre.
  const float tx = direction.x > 1e-7f    ? boxMax.x / direction.x
                   : direction.x < -1e-7f ? boxMin.x / direction.x
                                          : kNever;
  const float ty = direction.y > 1e-7f    ? boxMax.y / direction.y
                   : direction.y < -1e-7f ? boxMin.y / direction.y
                                          : kNever;
  // The nearer side wins. In a box from -1 to 1, direction (0.5, 0.866) reaches x = 1 at 2 but y =
  // 1 at about 1.155, so it leaves at about (0.577, 1).
  const float t = std::min(tx, ty);
  return direction * (std::isfinite(t) ? t : 0.0f);
}

FillShape RadialShape(const Radial& r, bool clockwise, float amount) {
  // The box is expressed relative to the centre in units of the half-extents. For a half sweep
  // from the bottom edge it runs from (-1, 0) to (1, 1).
  const Vector2 boxMin{(0 - r.centre.x) / r.scale.x, (0 - r.centre.y) / r.scale.y};
  const Vector2 boxMax{(1 - r.centre.x) / r.scale.x, (1 - r.centre.y) / r.scale.y};
  const float sign = clockwise ? -1.0f : 1.0f;
  const float start = (clockwise ? r.low + r.span : r.low) * kDegrees;
  const float sweep = amount * r.span * kDegrees;
  auto toSquare = [&](Vector2 p) {
    return Vector2{r.centre.x + p.x * r.scale.x, r.centre.y + p.y * r.scale.y};
  };
  auto atAngle = [&](float relative) {
    const float a = start + sign * relative;
    return LeaveBox({std::cos(a), std::sin(a)}, boxMin, boxMax);
  };

  // Box corners strictly inside the sweep, in sweep order.
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 c : {boxMin, Vector2{boxMin.x, boxMax.y}, boxMax, Vector2{boxMax.x, boxMin.y}}) {
    // In a quarter sweep one corner is the centre itself, which has no angle and is already the
    // fan's first point.
    if (c.Magnitude() < 1e-6f) continue;
    float relative = (std::atan2(c.y, c.x) - start) * sign;
    // fmod keeps the sign, hence the added turn below. With a start of 180 degrees
    // counter-clockwise, a corner at -135 gives -315, which becomes 45.
    relative = std::fmod(relative, kTwoPi);
    if (relative < 0) relative += kTwoPi;
    // A corner lying on the first or last ray is left out because atAngle yields that point
    // anyway; a duplicate would add an empty triangle.
    if (relative > 1e-5f && relative < sweep - 1e-5f) corners.emplace_back(relative, c);
  }
  std::sort(corners.begin(), corners.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  FillShape shape;
  shape.points.push_back(toSquare({0, 0}));
  shape.points.push_back(toSquare(atAngle(0)));
  for (const auto& corner : corners) shape.points.push_back(toSquare(corner.second));
  shape.points.push_back(toSquare(atAngle(sweep)));
  // Triangles fan out from point 0, the centre. A quarter sweep from the bottom left,
  // counter-clockwise at amount 0.5, has the points (0, 0), (1, 0) and (1, 1), so one triangle
  // covering half the square.
  for (int i = 1; i + 1 < static_cast<int>(shape.points.size()); ++i) {
    shape.indices.insert(shape.indices.end(), {0, i, i + 1});
  }
  return shape;
}

}  // namespace

FillShape BuildFillShape(Image::FillMethod method, int origin, bool clockwise, float amount) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0) return {};
  // A full circle must not reach RadialShape's general path by necessity: its first and last rays
  // coincide, and the plain quad needs two triangles.
  if (amount >= 1) return Quad(0, 0, 1, 1);
  switch (method) {
    case Image::FillMethod::Horizontal:
      // An origin other than Right fills from the left. Amount 0.3 from the right covers x from
      // 0.7 to 1.
      return origin == static_cast<int>(Image::OriginHorizontal::Right) ? Quad(1 - amount, 0, 1, 1)
                                                                        : Quad(0, 0, amount, 1);
    case Image::FillMethod::Vertical:
      return origin == static_cast<int>(Image::OriginVertical::Top) ? Quad(0, 1 - amount, 1, 1)
                                                                    : Quad(0, 0, 1, amount);
    default:
      return RadialShape(RadialFor(method, origin), clockwise, amount);
  }
}

}  // namespace tuft
