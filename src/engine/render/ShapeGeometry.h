#pragma once
// Triangles of the shapes the world renderers draw, in target pixels. A shape is placed by a
// frame: its centre and the pixel offsets of half its size along its two axes.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GeometryBatch.h"

namespace tuft {

struct ShapeFrame {
  Vector2 center;
  Vector2 halfX;  // from the centre to the middle of the right edge
  Vector2 halfY;  // from the centre to the middle of the top edge

  Vector2 At(float x, float y) const { return center + halfX * x + halfY * y; }
  // Half the diagonal: every point of the shape lies within it.
  float Radius() const;
};

namespace ShapeGeometry {

// Texture coordinates of the quad's corners: the top-left and bottom-right of a region.
struct UvRect {
  Vector2 topLeft{0, 0};
  Vector2 bottomRight{1, 1};
};

// Segments for a circle of that radius in pixels: smooth enough, never wasteful.
int CircleSegments(float radiusPixels);

void AddQuad(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color, UvRect uv = {});
// An outline inside the rectangle, as thick as the given fractions of the half sizes.
void AddBoxOutline(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color,
                   float fractionX, float fractionY);
// A disc; with teeth, a saw: a toothed rim, the body and a darker hub. `angle` in radians
// turns it about its centre.
void AddDisc(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color, int teeth,
             float angle);
// The rim between `innerFraction` of the radius and the radius.
void AddRing(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color,
             float innerFraction);
// `blades` blades rooted along the bottom of the frame, leaning up it; `grown` (0..1) scales
// their length. `seed` varies the blades' lean and shade from tuft to tuft.
void AddTuft(GeometryBatch::Buffer& buffer, const ShapeFrame& frame, Color color, int blades,
             float grown, std::uint32_t seed);

}  // namespace ShapeGeometry
}  // namespace tuft
