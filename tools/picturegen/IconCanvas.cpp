/*
 * Draws icons from shapes given as distance functions: negative inside, 0 on the edge and positive
 * outside, in pixels. The builders in `shapes` return such functions, and the combining ones wrap
 * others, so a whole figure is evaluated point by point only when it is filled. Filling samples
 * the function within each pixel, turns the share covered into alpha and lays the result over what
 * the picture already holds, so the order of fills matters.
 */
#include "IconCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace tuft::picturegen {
namespace shapes {

Shape Circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

// The half sizes include the rounding, which cuts into the corners and does not widen the box. For
// Box(0, 0, 4, 3, 1) at (5, 0), qx is 2 and qy is -2, so the result is 2 + 0 - 1 = 1, the distance
// from the edge at x = 4.
Shape Box(float cx, float cy, float halfWidth, float halfHeight, float round) {
  return [=](float x, float y) {
    const float qx = std::fabs(x - cx) - halfWidth + round;
    const float qy = std::fabs(y - cy) - halfHeight + round;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - round;
  };
}

namespace {

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const float abx = b.x - a.x;
  const float aby = b.y - a.y;
  const float lengthSquared = abx * abx + aby * aby;
  // t is where p projects onto the line, 0 at a and 1 at b; clamping it makes the ends count as
  // nearest beyond them. A segment of zero length takes t = 0, which gives the distance to a.
  float t = lengthSquared > 0 ? ((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSquared : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + abx * t), p.y - (a.y + aby * t));
}

}  // namespace

Shape Segment(Vector2 a, Vector2 b, float radius) {
  return [=](float x, float y) { return DistanceToSegment({x, y}, a, b) - radius; };
}

Shape Polygon(std::vector<Vector2> corners) {
  return [corners = std::move(corners)](float x, float y) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i by one and starts at the last corner, so the outline closes itself. With no
    // corners the loop does not run and each point counts as far outside.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Vector2 a = corners[j];
      const Vector2 b = corners[i];
      nearest = std::min(nearest, DistanceToSegment({x, y}, a, b));
      // Counts the edges crossed by a ray going towards larger x; an odd number means inside, so
      // doubly enclosed areas are holes. The first test also rules out level edges, which keeps
      // the divisor from being zero.
      if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) {
        inside = !inside;
      }
    }
    return inside ? -nearest : nearest;
  };
}

// Asks the shape about the point moved back to its unscaled place, then multiplies so the answer
// is in pixels again. A circle of radius 2 scaled by 3 about its centre gives, 9 away, (3 - 2) * 3
// = 3, matching a radius of 6. The factor must be above 0.
Shape Scale(Shape shape, float cx, float cy, float factor) {
  return [=](float x, float y) {
    return shape(cx + (x - cx) / factor, cy + (y - cy) / factor) * factor;
  };
}

Shape Union(Shape a, Shape b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// Negating `cut` swaps its inside and outside, so the larger value is negative only within `from`
// and outside `cut`.
Shape Subtract(Shape from, Shape cut) {
  return [=](float x, float y) { return std::max(from(x, y), -cut(x, y)); };
}

Shape Intersect(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// Lowering the distance moves the edge outwards by `amount`; a negative amount shrinks the shape.
Shape Grow(Shape shape, float amount) {
  return [=](float x, float y) { return shape(x, y) - amount; };
}

namespace {

// Text reads five characters from each of the seven rows, so a new glyph needs rows of that
// length, and the size of kGlyphs has to grow with it.
struct Glyph {
  char character;
  std::array<const char*, 7> rows;  // top row first
};

constexpr std::array<Glyph, 13> kGlyphs = {{
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
}};

const Glyph* Find(char character) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.character == character) return &glyph;
  }
  return nullptr;
}

}  // namespace

Shape Text(std::string_view text, float cx, float cy, float cell) {
  constexpr int kColumns = 5;
  constexpr int kRows = 7;
  const float advance = (kColumns + 1) * cell;
  // Each character takes six cells, five and a gap, and the last gap is dropped: two characters at
  // cell 1 are 2 * 6 - 1 = 11 wide.
  const float width = static_cast<float>(text.size()) * advance - cell;
  const float left = cx - width / 2;
  const float top = cy + kRows * cell / 2;
  // Each lit cell is a square box; the glyph is their union.
  std::vector<Vector2> centres;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = Find(text[i]);
    // A character without a glyph draws nothing but still takes up its place, since positions come
    // from i.
    if (!glyph) continue;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        if (glyph->rows[static_cast<std::size_t>(row)][column] != '#') continue;
        centres.push_back(
            {left + static_cast<float>(i) * advance + (static_cast<float>(column) + 0.5f) * cell,
             top - (static_cast<float>(row) + 0.5f) * cell});
      }
    }
  }
  const float half = cell / 2;
  // The same distance as Box without rounding, taken to the nearest lit cell. With no lit cells it
  // stays at the largest float, so nothing is filled.
  return [centres = std::move(centres), half](float x, float y) {
    float best = std::numeric_limits<float>::max();
    for (const Vector2& c : centres) {
      const float qx = std::fabs(x - c.x) - half;
      const float qy = std::fabs(y - c.y) - half;
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
      best = std::min(best, outside + std::min(std::max(qx, qy), 0.0f));
    }
    return best;
  };
}

}  // namespace shapes

namespace {

constexpr int kSamples = 4;

// Straight-alpha "over": the new colour laid on top of the old with its own alpha.
Color Over(Color top, Color bottom) {
  // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75, and dividing by that weights the
  // colours two thirds top to one third bottom.
  const float alpha = top.a + bottom.a * (1 - top.a);
  // Two fully transparent colours would otherwise divide by zero.
  if (alpha <= 0) return Color::Clear();
  auto channel = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / alpha; };
  return {channel(top.r, bottom.r), channel(top.g, bottom.g), channel(top.b, bottom.b), alpha};
}

}  // namespace

void IconCanvas::FillShaded(const Shape& shape,
                            const std::function<Color(float x, float y)>& shade) {
  for (int y = 0; y < picture_.Height(); ++y) {
    for (int x = 0; x < picture_.Width(); ++x) {
      // A pixel wholly inside or outside needs no sampling.
      const float cx = static_cast<float>(x) + 0.5f;
      const float cy = static_cast<float>(y) + 0.5f;
      const float centre = shape(cx, cy);
      // A pixel's corner is about 0.71 from its centre, so beyond 0.75 no part of it can be
      // covered. Pixels inside go on to the samples, which also average the shade.
      if (centre > 0.75f) continue;
      Color sum = Color::Clear();
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the middles of a 4 by 4 grid: 0.125, 0.375, 0.625 and 0.875 across the
          // pixel.
          const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
          const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
          if (shape(px, py) > 0) continue;
          sum = sum + shade(px, py);
          ++covered;
        }
      }
      if (covered == 0) continue;
      // Averages over the covered samples only, so an edge pixel keeps its full colour and
      // coverage lowers just the alpha: opaque red on 8 of 16 samples stays red at alpha 0.5.
      Color color = sum * (1.0f / static_cast<float>(covered));
      color.a *= static_cast<float>(covered) / (kSamples * kSamples);
      picture_.Set(x, y, Over(color, picture_.At(x, y)));
    }
  }
}

void IconCanvas::Fill(const Shape& shape, Color color) {
  FillShaded(shape, [color](float, float) { return color; });
}

// The outline is the grown shape filled whole, with the fill laid on top, so it must be drawn
// first. It also lies beneath the fill and shows through where that is translucent.
void IconCanvas::FillOutlined(const Shape& shape, Color fill, Color outline, float width) {
  Fill(shapes::Grow(shape, width), outline);
  Fill(shape, fill);
}

}  // namespace tuft::picturegen
