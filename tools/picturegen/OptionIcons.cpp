/*
 * Paints the 96-pixel buttons of the options corner out of signed distance shapes. Each painter
 * lays a tile and then a sign over it; the order matters because a fill covers what is already
 * there. Positions are written out for a side of 96 with its middle at (48, 48), so they do not
 * follow kOptionSide. The table at the end only holds pointers to the painters; a picture is
 * painted when a caller runs one.
 */
#include "OptionIcons.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <numbers>

#include "IconCanvas.h"
#include "UpgradeIcons.h"

namespace tuft::picturegen {
namespace {

using namespace shapes;

constexpr float kPi = std::numbers::pi_v<float>;
const Color kTile(0.16f, 0.29f, 0.16f);
const Color kGearTile(0.10f, 0.18f, 0.10f);
const Color kRim(0.05f, 0.09f, 0.05f);
const Color kSign(0.96f, 0.97f, 0.92f);
const Color kShade(0.04f, 0.07f, 0.04f);

// The tile every option button stands on; a lighter band on top reads as a raised key.
IconCanvas Tile(Color tile) {
  IconCanvas canvas(kOptionSide);
  canvas.FillOutlined(Box(48, 48, 44, 44, 18), tile, kRim, 3);
  // The panel spans y 8 to 88, so t is 0 at its foot and 1 at its top, where a green of 0.29
  // becomes 0.37.
  canvas.FillShaded(Box(48, 48, 40, 40, 15), [=](float, float y) {
    const float t = std::clamp((y - 8) / 80, 0.0f, 1.0f);
    return Color(tile.r + 0.06f * t, tile.g + 0.08f * t, tile.b + 0.05f * t);
  });
  return canvas;
}

// A sign in the tile's ink with a dark edge, so it reads on the tile and on the field alike.
void Sign(IconCanvas& canvas, const Shape& shape, Color ink = kSign) {
  // The edge is the whole shape grown by 2 pixels, so it must go down first; the ink then leaves
  // only the rim showing.
  canvas.Fill(Grow(shape, 2.0f), kShade);
  canvas.Fill(shape, ink);
}

Shape Gear(float cx, float cy) {
  constexpr int kTeeth = 8;
  std::vector<Vector2> outline;
  for (int i = 0; i < kTeeth; ++i) {
    const float a = static_cast<float>(i) * 2 * kPi / kTeeth;
    const float step = 2 * kPi / kTeeth;
    // Corners as parts of a 45 degree step: a root at -13.5 degrees, a flat tip from -8.1 to 8.1,
    // a root at 13.5.
    for (auto [along, r] : {std::pair{-0.30f, 24.0f}, {-0.18f, 32.0f}, {0.18f, 32.0f},
                            {0.30f, 24.0f}}) {
      outline.push_back({cx + r * std::cos(a + along * step), cy + r * std::sin(a + along * step)});
    }
  }
  // Radius 25 reaches just past the roots at 24 and rounds the straight edges between the teeth.
  return Subtract(Union(Polygon(outline), Circle(cx, cy, 25)), Circle(cx, cy, 10));
}

Shape Speaker(float cx, float cy) {
  return Union(Box(cx - 14, cy, 7, 9, 2),
               Polygon({{cx - 10, cy - 9}, {cx + 4, cy - 22}, {cx + 4, cy + 22}, {cx - 10, cy + 9}}));
}

// The part of a ring right of x = cx, as a sound wave.
Shape Wave(float cx, float cy, float radius, float thickness) {
  const Shape ring = Subtract(Circle(cx, cy, radius + thickness / 2),
                              Circle(cx, cy, radius - thickness / 2));
  // The wedge opens about 42 degrees to each side and reaches well past the ring, which leaves an
  // arc.
  return Intersect(ring, Polygon({{cx + 2, cy}, {cx + 60, cy - 52}, {cx + 60, cy + 52}}));
}

Picture OptionsGear() {
  IconCanvas canvas = Tile(kGearTile);
  Sign(canvas, Gear(48, 48));
  return canvas.Result();
}

Picture SoundOn() {
  IconCanvas canvas = Tile(kTile);
  Sign(canvas, Union(Speaker(40, 48), Union(Wave(46, 48, 14, 5), Wave(46, 48, 26, 5))));
  return canvas.Result();
}

Picture SoundOff() {
  IconCanvas canvas = Tile(kTile);
  // The same spot as in SoundOn, so the speaker stays put when the pictures are swapped.
  Sign(canvas, Speaker(40, 48), Color(0.70f, 0.74f, 0.68f));
  const Shape cross = Union(Segment({58, 38}, {76, 58}, 3.5f), Segment({58, 58}, {76, 38}, 3.5f));
  Sign(canvas, cross, Color(0.92f, 0.30f, 0.24f));
  return canvas.Result();
}

// A circular arrow: purchases come back.
Picture Restore() {
  IconCanvas canvas = Tile(kTile);
  const Shape ring = Subtract(Circle(48, 48, 27), Circle(48, 48, 19));
  // Open at the upper right, where the arrow head sits.
  const Shape gap = Polygon({{48, 48}, {100, 62}, {100, 110}, {62, 110}});
  const Shape arc = Subtract(ring, gap);
  // The angle of the gap's lower edge, about 15 degrees. Radius 23 is the middle of the band from
  // 19 to 27, which puts the tip near (70, 54).
  const float a = std::atan2(62.0f - 48, 100.0f - 48);
  const Vector2 tip{48 + 23 * std::cos(a), 48 + 23 * std::sin(a)};
  const Shape head = Polygon({{tip.x - 12, tip.y + 6}, {tip.x + 11, tip.y + 8}, {tip.x + 2, tip.y - 14}});
  Sign(canvas, Union(arc, head));
  return canvas.Result();
}

// A shield with a keyhole: the privacy policy.
Picture Privacy() {
  IconCanvas canvas = Tile(kTile);
  const Shape shield = Union(Box(48, 60, 24, 16, 6),
                             Polygon({{24, 56}, {72, 56}, {60, 30}, {48, 18}, {36, 30}}));
  const Shape keyhole = Union(Circle(48, 56, 6), Polygon({{44, 54}, {52, 54}, {54, 36}, {42, 36}}));
  Sign(canvas, Subtract(shield, keyhole));
  return canvas.Result();
}

Picture NoAds() {
  IconCanvas canvas = Tile(kTile);
  // This sign paints its own dark edges, so it goes without Sign. At 0.78 the ring's radius of 43
  // becomes about 33.5, inside the panel.
  PaintNoAdsSign(canvas, 0.78f);
  return canvas.Result();
}

}  // namespace

const std::vector<OptionRecipe>& OptionRecipes() {
  static const std::vector<OptionRecipe> recipes = {
      {"gear", "the options toggle: a gear on a dark tile", OptionsGear},
      {"sound_on", "sound switched on: a speaker sending waves", SoundOn},
      {"sound_off", "sound switched off: a grey speaker with a red cross", SoundOff},
      {"restore", "restore purchases: a circular arrow", Restore},
      {"privacy", "the privacy policy: a shield with a keyhole", Privacy},
      {"no_ads", "no ads: the crossed-out \"AD\" on a tile", NoAds},
  };
  return recipes;
}

}  // namespace tuft::picturegen
