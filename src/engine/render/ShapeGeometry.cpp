/*
 * Turns a frame and a colour into vertices and triangles appended to a batch buffer. Shapes are
 * worked out in frame units, where -1 to 1 spans the frame on each axis, and ShapeFrame::At maps
 * them to pixels, so stretched or turned frames need no special case. Discs and saws are built
 * from fans, rings and outlines from strips of quads, and tufts from single triangles varied by a
 * hash.
 */
#include "engine/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace tuft {
namespace {

constexpr float kTwoPi = 2.0f * kPi;

// Scales the colour's brightness, keeping its alpha.
Color Shade(Color c, float factor) {
  return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor),
          c.a};
}

// Moves the colour towards white, keeping its alpha.
Color Tint(Color c, float towardsWhite) {
  return {c.r + (1 - c.r) * towardsWhite, c.g + (1 - c.g) * towardsWhite,
          c.b + (1 - c.b) * towardsWhite, c.a};
}

// A well-mixed 32-bit hash (the finaliser of MurmurHash3).
std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

// Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at least 0 and
// stays below 1.
float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) / 16777216.0f; }

// A filled ellipse of the frame scaled by `fraction`, as a fan.
void AddFan(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color, float fraction,
            int segments, float angle) {
  const int center = buffer.Add(Vertex2D(frame.center, color));
  const int first = static_cast<int>(buffer.vertices.size());
  for (int i = 0; i < segments; ++i) {
    const float a = angle + kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    buffer.Add(Vertex2D(frame.At(std::cos(a) * fraction, std::sin(a) * fraction), color));
  }
  for (int i = 0; i < segments; ++i) {
    buffer.Triangle(center, first + i, first + (i + 1) % segments);
  }
}

}  // namespace

float ShapeFrame::Radius() const { return halfX.Magnitude() + halfY.Magnitude(); }

namespace ShapeGeometry {

int CircleSegments(float radiusPixels) {
  // The negated test also catches NaN, which clamp would hand on to the integer cast. Otherwise
  // radius 50 gives 30 segments, while 10 gets the minimum of 10 and 80 or more the maximum of 48.
  if (!(radiusPixels > 0)) return 8;
  return static_cast<int>(std::clamp(radiusPixels * 0.6f, 10.0f, 48.0f));
}

void AddQuad(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color, UvRect uv) {
  // The coordinates are used as given, so a caller mirrors the texture by swapping them between
  // the two corners.
  const int topLeft = buffer.Add(Vertex2D(frame.At(-1, 1), color, uv.topLeft));
  const int topRight =
      buffer.Add(Vertex2D(frame.At(1, 1), color, {uv.bottomRight.x, uv.topLeft.y}));
  const int bottomRight = buffer.Add(Vertex2D(frame.At(1, -1), color, uv.bottomRight));
  const int bottomLeft =
      buffer.Add(Vertex2D(frame.At(-1, -1), color, {uv.topLeft.x, uv.bottomRight.y}));
  buffer.Quad(topLeft, topRight, bottomRight, bottomLeft);
}

void AddBoxOutline(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color,
                   float fractionX, float fractionY) {
  // A fraction of 0.25 puts the inner edge at 0.75 of the half size. At 1 or more on either axis
  // the inner rectangle collapses and the outline fills the whole shape.
  const float ix = 1 - std::clamp(fractionX, 0.0f, 1.0f);
  const float iy = 1 - std::clamp(fractionY, 0.0f, 1.0f);
  static constexpr float kCorners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  int outer[4];
  int inner[4];
  for (int i = 0; i < 4; ++i) {
    outer[i] = buffer.Add(Vertex2D(frame.At(kCorners[i][0], kCorners[i][1]), color));
    inner[i] = buffer.Add(Vertex2D(frame.At(kCorners[i][0] * ix, kCorners[i][1] * iy), color));
  }
  // Each side is a quad cut along the corner diagonals, so the four meet without overlapping and a
  // translucent colour isn't laid twice.
  for (int i = 0; i < 4; ++i) {
    const int next = (i + 1) % 4;
    buffer.Quad(outer[i], outer[next], inner[next], inner[i]);
  }
}

void AddDisc(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color, int teeth,
             float angle) {
  // The longer axis sets the segment count so a stretched disc stays smooth, and the body gets at
  // least as many edges as there are teeth.
  const float radius = std::max(frame.halfX.Magnitude(), frame.halfY.Magnitude());
  const int segments = std::max(CircleSegments(radius), teeth);
  if (teeth <= 0) {
    AddFan(buffer, frame, color, 1, segments, angle);
    return;
  }
  // Teeth first, so the body covers their roots; each tooth leans against the spin.
  constexpr float kBody = 0.8f;
  const Color toothColor = Tint(color, 0.35f);
  const float step = kTwoPi / static_cast<float>(teeth);
  for (int k = 0; k < teeth; ++k) {
    const float a0 = angle + step * static_cast<float>(k);
    const float a1 = a0 + step;
    const float tip = a0 + step * 0.8f;
    // Roots lie just under the body's edge. With 10 segments the middle of a body edge is at 0.8 *
    // cos(18 degrees), about 0.761, so 0.76 leaves no gap.
    const float root = kBody - 0.04f;
    const int first =
        buffer.Add(Vertex2D(frame.At(std::cos(a0) * root, std::sin(a0) * root), toothColor));
    const int second =
        buffer.Add(Vertex2D(frame.At(std::cos(a1) * root, std::sin(a1) * root), toothColor));
    const int point = buffer.Add(Vertex2D(frame.At(std::cos(tip), std::sin(tip)), toothColor));
    buffer.Triangle(first, point, second);
  }
  AddFan(buffer, frame, color, kBody, segments, angle);
  AddFan(buffer, frame, Shade(color, 0.55f), 0.34f, std::max(10, segments / 2), angle);
  AddFan(buffer, frame, Tint(color, 0.5f), 0.1f, 8, angle);
}

void AddRing(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color,
             float innerFraction) {
  const float radius = std::max(frame.halfX.Magnitude(), frame.halfY.Magnitude());
  const int segments = CircleSegments(radius);
  const float inner = std::clamp(innerFraction, 0.0f, 1.0f);
  const int first = static_cast<int>(buffer.vertices.size());
  for (int i = 0; i < segments; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    const float c = std::cos(a);
    const float s = std::sin(a);
    buffer.Add(Vertex2D(frame.At(c, s), color));
    buffer.Add(Vertex2D(frame.At(c * inner, s * inner), color));
  }
  for (int i = 0; i < segments; ++i) {
    // Each step above added an outer and then an inner vertex, so outer ones are at even offsets
    // and the inner partner is one further.
    const int here = first + 2 * i;
    const int next = first + 2 * ((i + 1) % segments);
    buffer.Quad(here, next, next + 1, here + 1);
  }
}

void AddTuft(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color, int blades,
             float grown, std::uint32_t seed) {
  if (!(grown > 0) || blades <= 0) return;
  grown = std::min(grown, 1.0f);
  // Roots along the bottom of the frame; grown tips reach towards its top edge.
  constexpr float kRootY = -0.9f;
  constexpr float kReach = 1.8f;
  const float count = static_cast<float>(blades);
  const Color rootColor = Shade(color, 0.62f);
  for (int b = 0; b < blades; ++b) {
    // The values depend only on the seed and the blade's number, so a tuft looks the same each
    // time it is built. The added constant makes blade 0 alter the seed too, since Mix(0) is 0.
    const std::uint32_t h = Mix(seed ^ Mix(static_cast<std::uint32_t>(b) + 0x9e3779b9u));
    const float r1 = Unit(h);
    const float r2 = Unit(Mix(h + 1));
    const float r3 = Unit(Mix(h + 2));
    // Each root sits in its own slot with a small random shift: 3 blades stand at about -0.47, 0
    // and 0.47, each moved by at most 0.05.
    const float rootX =
        -0.7f + 1.4f * (static_cast<float>(b) + 0.5f) / count + (r1 - 0.5f) * 0.3f / count;
    const float halfWidth = (1.1f / count) * (0.8f + 0.4f * r2) * (0.5f + 0.5f * grown);
    const float tipX = rootX * 1.3f + (r3 - 0.5f) * 0.35f;
    // A fully grown tip ends between 0.576 and 0.9, inside the frame's top edge.
    const float tipY = kRootY + kReach * grown * (0.82f + 0.18f * r2);
    const Color tipColor = Shade(Tint(color, 0.12f), 0.9f + 0.2f * r1);
    const int left = buffer.Add(Vertex2D(frame.At(rootX - halfWidth, kRootY), rootColor));
    const int right = buffer.Add(Vertex2D(frame.At(rootX + halfWidth, kRootY), rootColor));
    const int tip = buffer.Add(Vertex2D(frame.At(std::clamp(tipX, -1.0f, 1.0f), tipY), tipColor));
    buffer.Triangle(left, right, tip);
  }
}

}  // namespace ShapeGeometry
}  // namespace tuft
