#pragma once
// Painting the upgrade icons: shapes are signed distance functions in pixel units (negative
// inside, y up from the bottom-left corner, as Picture counts cells) and every pixel is covered
// by a 4 x 4 grid of samples, so edges come out smooth and the same on every machine.
#include <functional>
#include <string_view>
#include <vector>

#include "Picture.h"
#include "engine/core/Math.h"

namespace tuft::picturegen {

using Shape = std::function<float(float x, float y)>;

namespace shapes {
Shape Circle(float cx, float cy, float radius);
// An axis-aligned box by its centre and half sizes, corners rounded by `round`.
Shape Box(float cx, float cy, float halfWidth, float halfHeight, float round = 0);
// A stroke from a to b, `radius` thick on each side, with round ends.
Shape Segment(Vector2 a, Vector2 b, float radius);
// Any simple polygon, corners in either order.
Shape Polygon(std::vector<Vector2> corners);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// The shape grown (positive) or shrunk (negative) by `amount` pixels.
Shape Grow(Shape shape, float amount);
// The shape scaled by `factor` about (cx, cy), distances scaled with it.
Shape Scale(Shape shape, float cx, float cy, float factor);
// Glyphs of the icons' small block font ("0"-"9", "A", "D", "$"), 5 x 7 cells of `cell`
// pixels, centred on (cx, cy); unknown characters are left out.
Shape Text(std::string_view text, float cx, float cy, float cell);
}  // namespace shapes

class IconCanvas {
 public:
  explicit IconCanvas(int side) : picture_(side, side, Color::Clear()) {}

  float Side() const { return static_cast<float>(picture_.Width()); }
  // Lays `color` over what is painted, in proportion to how much of each pixel the shape covers.
  void Fill(const Shape& shape, Color color);
  // The shape with an `width`-pixel outline round it.
  void FillOutlined(const Shape& shape, Color fill, Color outline, float width);
  // As Fill, with the colour taken from `shade` at each sample.
  void FillShaded(const Shape& shape, const std::function<Color(float x, float y)>& shade);

  const Picture& Result() const { return picture_; }

 private:
  Picture picture_;
};

}  // namespace tuft::picturegen
