/*
 * Paints the upgrade icons by stacking fills of signed distance shapes on a 96-pixel canvas. Later
 * fills cover earlier ones, so the order of calls in a painter is its depth order, from back to
 * front. The painters share one signature so that a single table can hold them, though only the
 * drone painter reads its argument. The no-ads sign is the exception in shape: it paints onto a
 * canvas the caller already has, so that other buttons can carry it over their own background.
 */
#include "UpgradeIcons.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "IconCanvas.h"

namespace tuft::picturegen {
namespace {

using namespace shapes;

constexpr float kPi = std::numbers::pi_v<float>;
const Color kInk(0.13f, 0.15f, 0.18f);

Color Lighter(Color c, float towardsWhite) {
  return {c.r + (1 - c.r) * towardsWhite, c.g + (1 - c.g) * towardsWhite,
          c.b + (1 - c.b) * towardsWhite, c.a};
}

Color Darker(Color c, float towardsBlack) {
  return {c.r * (1 - towardsBlack), c.g * (1 - towardsBlack), c.b * (1 - towardsBlack), c.a};
}

// A leaf or grain: the lens where two circles overlap, pointing along (dx, dy) from its middle.
Shape Lens(Vector2 centre, Vector2 direction, float length, float width) {
  // Only the heading of `direction` counts, not its length, but it must not be zero because it is
  // divided by its norm.
  const float norm = std::hypot(direction.x, direction.y);
  const Vector2 along{direction.x / norm, direction.y / norm};
  const Vector2 across{-along.y, along.x};
  const float half = length / 2;
  const float halfWidth = width / 2;
  // Circles through both tips whose overlap is `width` wide.
  const float radius = (half * half + halfWidth * halfWidth) / (2 * halfWidth);
  // For length 22 and width 10 the radius is (121 + 25) / 10 = 14.6 and the offset 9.6. Each
  // circle then reaches 5 past the middle, and they cross 11 away from it, at the tips.
  const float offset = radius - halfWidth;
  return Intersect(Circle(centre.x + across.x * offset, centre.y + across.y * offset, radius),
                   Circle(centre.x - across.x * offset, centre.y - across.y * offset, radius));
}

// Blades of grass rising from a common base, each a thin triangle shaded towards its tip.
void Tuft(IconCanvas& canvas, float cx, float baseY, float height, float spread, int blades,
          Color base, Color tip) {
  for (int i = 0; i < blades; ++i) {
    // Runs from 0 at the left blade to 1 at the right. A lone blade takes the middle, which also
    // avoids dividing by zero.
    const float t = blades == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(blades - 1);
    const float x = cx + (t - 0.5f) * spread;
    // Added to x at the tip only, so outer blades lean outwards and the tuft fans open.
    const float lean = (t - 0.5f) * spread * 0.9f;
    // The sine is 0 at both ends and 1 in the middle: outer blades get 78% of the height, the
    // middle one all of it.
    const float h = height * (0.78f + 0.22f * std::sin(t * kPi));
    // Wide enough for neighbours to overlap at the foot: 5 blades over 34 pixels stand 8.5 apart
    // and are about 10.5 wide.
    const float halfBase = spread / static_cast<float>(blades) * 0.55f + 1.5f;
    const Shape blade =
        Polygon({{x - halfBase, baseY}, {x + halfBase, baseY}, {x + lean, baseY + h}});
    // Laid per blade, not for the whole tuft, so each blade's dark edge falls on the one before it
    // and keeps them apart.
    canvas.Fill(Grow(blade, 2.0f), Darker(base, 0.55f));
    canvas.FillShaded(blade,
                      [=](float, float y) { return Color::Lerp(base, tip, (y - baseY) / h); });
  }
}

// The soil's top is at y = 16. Plants painted after it start at y = 14, so their feet sit in the
// soil without a gap.
void Ground(IconCanvas& canvas) {
  const Color soil(0.47f, 0.32f, 0.19f);
  canvas.FillOutlined(Box(48, 10, 36, 6, 5), soil, Darker(soil, 0.5f), 2);
}

// An S of round strokes with a bar through it, drawn at the size of the coin.
Shape DollarSign(float cx, float cy) {
  const std::array<Vector2, 9> s = {
      {{8, 9}, {4, 12}, {-4, 12}, {-8, 8}, {-4, 2}, {4, -2}, {8, -8}, {4, -12}, {-8, -10}}};
  // The bar reaches 17 up and down while the S stops at 12, so it shows at both ends.
  Shape sign = Segment({cx, cy - 17}, {cx, cy + 17}, 2.4f);
  // Nine points make eight strokes; the round ends close the corners between them. Joined into one
  // shape, the overlaps are painted once.
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    sign =
        Union(sign, Segment({cx + s[i].x, cy + s[i].y}, {cx + s[i + 1].x, cy + s[i + 1].y}, 3.2f));
  }
  return sign;
}

Picture GrassCost(int) {
  IconCanvas canvas(kIconSide);
  const Color gold(0.98f, 0.78f, 0.20f);
  const Color rim(0.62f, 0.40f, 0.06f);
  canvas.FillOutlined(Circle(58, 58, 26), gold, rim, 3.5f);
  canvas.Fill(Subtract(Circle(58, 58, 20), Circle(58, 58, 17.5f)), Darker(gold, 0.2f));
  canvas.Fill(DollarSign(58, 58), Darker(gold, 0.6f));
  canvas.Fill(Circle(49, 68, 4), Lighter(gold, 0.6f));
  // Painted last so that the grass stands in front of the coin.
  Tuft(canvas, 34, 8, 44, 34, 5, Color(0.30f, 0.62f, 0.20f), Color(0.62f, 0.86f, 0.36f));
  return canvas.Result();
}

Picture SpeedGrow(int) {
  IconCanvas canvas(kIconSide);
  const Color face(0.97f, 0.97f, 0.93f);
  canvas.FillOutlined(Circle(44, 54, 31), face, kInk, 4);
  for (int hour = 0; hour < 12; ++hour) {
    // Sine goes to x and cosine to y, so the hours run clockwise from the top: hour 3 lands at
    // (68, 54). Every third mark is larger.
    const float angle = static_cast<float>(hour) * kPi / 6;
    const float r = hour % 3 == 0 ? 3.0f : 1.8f;
    canvas.Fill(Circle(44 + 24 * std::sin(angle), 54 + 24 * std::cos(angle), r), kInk);
  }
  canvas.Fill(Segment({44, 54}, {44, 74}, 2.6f), kInk);
  // The short hand points about 120 degrees from the top, so the clock reads four. The red hub
  // comes after both hands and hides their joint.
  canvas.Fill(Segment({44, 54}, {58, 46}, 2.6f), kInk);
  canvas.Fill(Circle(44, 54, 4), Color(0.85f, 0.25f, 0.20f));
  // A sprout in front of the clock: regrowth.
  const Color leaf(0.33f, 0.70f, 0.24f);
  const Color stem(0.25f, 0.52f, 0.17f);
  canvas.FillOutlined(Box(74, 9, 16, 5, 4), Color(0.47f, 0.32f, 0.19f), Color(0.24f, 0.16f, 0.1f),
                      2);
  // Starts at y = 12, below the soil's top at 14, so the stem grows out of it.
  canvas.FillOutlined(Segment({74, 12}, {74, 34}, 2.6f), stem, Darker(stem, 0.5f), 1.5f);
  canvas.FillOutlined(Lens({64, 36}, {-1, 0.6f}, 22, 10), leaf, Darker(leaf, 0.55f), 2);
  canvas.FillOutlined(Lens({84, 40}, {1, 0.7f}, 24, 11), Lighter(leaf, 0.15f), Darker(leaf, 0.55f),
                      2);
  return canvas.Result();
}

Picture TallGrass(int) {
  IconCanvas canvas(kIconSide);
  Ground(canvas);
  const Color base(0.20f, 0.48f, 0.18f);
  const Color tip(0.55f, 0.82f, 0.38f);
  Tuft(canvas, 30, 14, 70, 26, 4, base, tip);
  Tuft(canvas, 64, 14, 76, 30, 5, base, tip);
  // The shorter, lighter tuft goes last and reads as the front row.
  Tuft(canvas, 47, 14, 58, 22, 3, Lighter(base, 0.1f), Lighter(tip, 0.2f));
  return canvas.Result();
}

Picture Reed(int) {
  IconCanvas canvas(kIconSide);
  Ground(canvas);
  const Color stem(0.55f, 0.70f, 0.28f);
  const Color head(0.47f, 0.27f, 0.12f);
  const std::array<Vector2, 4> tops = {{{22, 70}, {40, 84}, {58, 78}, {75, 66}}};
  for (const Vector2& top : tops) {
    // Feet are drawn in to 35% of the tops' distance from the middle, so the stems fan out: a top
    // at x = 22 has its foot near 38.9.
    const Vector2 foot{48 + (top.x - 48) * 0.35f, 14};
    canvas.FillOutlined(Segment(foot, top, 2.2f), stem, Darker(stem, 0.55f), 1.5f);
  }
  // Between the stems and the heads on purpose of depth: the grass hides the feet, and the heads
  // of the next loop lie over everything. That is why the feet are worked out twice.
  Tuft(canvas, 48, 14, 34, 40, 6, Color(0.40f, 0.60f, 0.20f), Color(0.70f, 0.84f, 0.40f));
  for (const Vector2& top : tops) {
    const Vector2 foot{48 + (top.x - 48) * 0.35f, 14};
    const float dx = top.x - foot.x;
    const float dy = top.y - foot.y;
    const float length = std::hypot(dx, dy);
    // The head runs along the stem from 20 to 4 pixels before its top, plus round ends of 5.5.
    const Vector2 from{top.x - dx / length * 20, top.y - dy / length * 20};
    const Vector2 to{top.x - dx / length * 4, top.y - dy / length * 4};
    canvas.FillOutlined(Segment(from, to, 5.5f), head, Darker(head, 0.5f), 2);
    // A thin highlight shifted 1.5 pixels to the left, so the head looks round.
    canvas.Fill(Segment({from.x - 1.5f, from.y + 2}, {to.x - 1.5f, to.y - 1}, 1.4f),
                Lighter(head, 0.3f));
  }
  return canvas.Result();
}

Picture Wheat(int) {
  IconCanvas canvas(kIconSide);
  Ground(canvas);
  const Color straw(0.80f, 0.62f, 0.22f);
  const Color grain(0.93f, 0.76f, 0.30f);
  const std::array<Vector2, 3> tops = {{{26, 74}, {48, 86}, {70, 76}}};
  for (const Vector2& top : tops) {
    const Vector2 foot{48 + (top.x - 48) * 0.3f, 14};
    canvas.FillOutlined(Segment(foot, top, 2.0f), straw, Darker(straw, 0.5f), 1.5f);
  }
  // A second pass, so that grains lie over all the stems and not under a neighbour's.
  for (const Vector2& top : tops) {
    const Vector2 foot{48 + (top.x - 48) * 0.3f, 14};
    // (dx, dy) is the stem's direction with length 1, so the distances below are in pixels.
    const float dx = (top.x - foot.x) / std::hypot(top.x - foot.x, top.y - foot.y);
    const float dy = (top.y - foot.y) / std::hypot(top.x - foot.x, top.y - foot.y);
    for (int i = 0; i < 5; ++i) {
      // Pairs sit 6, 12, 18, 24 and 30 pixels below the top, each painted over the pair above it.
      const float back = 6.0f + static_cast<float>(i) * 6.0f;
      const Vector2 at{top.x - dx * back, top.y - dy * back};
      for (float side : {-1.0f, 1.0f}) {
        // (-dy, dx) is the stem turned a quarter to the left, and `side` mirrors it. On the
        // upright middle stem side 1 gives (-0.9, 1): a grain on the left, leaning about 42
        // degrees outwards.
        const Vector2 lean{dx - side * dy * 0.9f, dy + side * dx * 0.9f};
        const Vector2 centre{at.x + side * -dy * 4.5f, at.y + side * dx * 4.5f};
        canvas.FillOutlined(Lens(centre, lean, 11, 6.5f), grain, Darker(grain, 0.5f), 1.5f);
      }
    }
    canvas.FillOutlined(Lens({top.x + dx * 2, top.y + dy * 2}, {dx, dy}, 10, 6), grain,
                        Darker(grain, 0.5f), 1.5f);
  }
  return canvas.Result();
}

// Six tints, four drones a tier, so the later drones read apart at a glance.
Color DroneTint(int number) {
  static const std::array<Color, 6> tints = {
      Color(0.74f, 0.78f, 0.84f), Color(0.82f, 0.56f, 0.34f), Color(0.95f, 0.78f, 0.30f),
      Color(0.47f, 0.80f, 0.47f), Color(0.45f, 0.64f, 0.93f), Color(0.74f, 0.54f, 0.92f)};
  // Numbers count from 1: drones 1 to 4 take the first tint, 5 to 8 the second, 21 and 22 the
  // last. From 25 on the tints would repeat.
  return tints[static_cast<std::size_t>((number - 1) / 4) % tints.size()];
}

Picture Drone(int number) {
  IconCanvas canvas(kIconSide);
  const Color tint = DroneTint(number);
  constexpr int kTeeth = 14;
  std::vector<Vector2> saw;
  // Turns each disc a little further than the one before, so their teeth do not line up.
  const float turn = static_cast<float>(number) * 0.13f;
  for (int i = 0; i < kTeeth; ++i) {
    const float a = turn + static_cast<float>(i) * 2 * kPi / kTeeth;
    // The root lies 72% of the way to the next tip, so a tooth has one long flank and one steep
    // one, as on a saw.
    const float b = a + 2 * kPi / kTeeth * 0.72f;
    saw.push_back({48 + 42 * std::cos(a), 48 + 42 * std::sin(a)});
    saw.push_back({48 + 33 * std::cos(b), 48 + 33 * std::sin(b)});
  }
  canvas.FillOutlined(Polygon(saw), tint, Darker(tint, 0.6f), 2.5f);
  canvas.FillShaded(Circle(48, 48, 28), [&](float x, float y) {
    // Light from the upper left: the blend is 0.5 in the middle and runs from about 0.15 to 0.85
    // across the disc.
    return Color::Lerp(Lighter(tint, 0.45f), Darker(tint, 0.15f), (x - y + 56) / 112);
  });
  canvas.FillOutlined(Circle(48, 48, 18), Color(0.20f, 0.22f, 0.27f), Darker(tint, 0.6f), 2);
  const std::string label = std::to_string(number);
  // Two digits get smaller cells so that both fit the dark hub.
  const float cell = label.size() == 1 ? 3.4f : 2.6f;
  canvas.Fill(Grow(Text(label, 48, 48, cell), 1.0f), Color(0.08f, 0.09f, 0.11f));
  canvas.Fill(Text(label, 48, 48, cell), Color(1, 1, 1));
  return canvas.Result();
}

// Eight corners, outer and inner in turn, starting straight up: a star with four points.
Shape Star(float cx, float cy, float outer, float inner) {
  std::vector<Vector2> corners;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    const float r = i % 2 == 0 ? outer : inner;
    corners.push_back({cx + r * std::sin(a), cy + r * std::cos(a)});
  }
  return Polygon(corners);
}

Picture OfflineIncome(int) {
  IconCanvas canvas(kIconSide);
  const Color night(0.15f, 0.19f, 0.42f);
  canvas.FillShaded(Grow(Circle(48, 48, 42), 3),
                    [](float, float) { return Color(0.07f, 0.08f, 0.2f); });
  canvas.FillShaded(Circle(48, 48, 42), [&](float, float y) {
    return Color::Lerp(Darker(night, 0.2f), Lighter(night, 0.2f), y / 96);
  });
  const Color moon(0.99f, 0.91f, 0.55f);
  // The second circle sits up and to the right and reaches past the first one's edge, so it leaves
  // an open crescent and not a disc with a hole.
  const Shape crescent = Subtract(Circle(42, 48, 26), Circle(56, 58, 22));
  canvas.Fill(Grow(crescent, 2), Darker(moon, 0.35f));
  canvas.Fill(crescent, moon);
  const Color star(1.0f, 0.97f, 0.80f);
  canvas.Fill(Star(68, 28, 8, 2.5f), star);
  canvas.Fill(Star(74, 66, 6, 2), star);
  canvas.Fill(Star(58, 80, 4, 1.4f), star);
  canvas.Fill(Circle(27, 78, 1.8f), star);
  canvas.Fill(Circle(78, 46, 1.5f), star);
  return canvas.Result();
}

Picture NewField(int) {
  IconCanvas canvas(kIconSide);
  // The circle's centre lies far below the picture, which gives a gentle curve with its top at y =
  // 44; the box trims the sides.
  const Shape hill = Intersect(Circle(48, -52, 96), Box(48, 24, 44, 24, 10));
  canvas.Fill(Grow(hill, 2.5f), Color(0.14f, 0.30f, 0.10f));
  // Mowed lanes across the hill.
  canvas.FillShaded(hill, [](float x, float) {
    const bool light = static_cast<int>(std::floor(x / 12)) % 2 == 0;
    return light ? Color(0.45f, 0.78f, 0.30f) : Color(0.33f, 0.64f, 0.22f);
  });
  const Color pole(0.42f, 0.30f, 0.20f);
  canvas.FillOutlined(Segment({50, 40}, {50, 88}, 2.4f), pole, Darker(pole, 0.5f), 1.5f);
  const Color flag(0.90f, 0.22f, 0.20f);
  const Shape cloth = Polygon({{52, 88}, {82, 79}, {52, 68}});
  canvas.FillOutlined(cloth, flag, Darker(flag, 0.5f), 2);
  canvas.Fill(Polygon({{52, 86}, {70, 81}, {52, 78}}), Lighter(flag, 0.25f));
  // Painted after the pole to cover its foot.
  canvas.FillOutlined(Box(50, 40, 7, 3, 2), Color(0.60f, 0.60f, 0.62f), kInk, 1.5f);
  return canvas.Result();
}

Picture NoAds(int) {
  IconCanvas canvas(kIconSide);
  PaintNoAdsSign(canvas, 1.0f);
  return canvas.Result();
}

}  // namespace

void PaintNoAdsSign(IconCanvas& canvas, float scale) {
  // Only the shapes are scaled. Outline widths and Grow amounts below are added afterwards, so the
  // dark edges keep their thickness in pixels at any scale.
  const auto scaled = [scale](Shape shape) { return Scale(std::move(shape), 48, 48, scale); };
  const Color board(0.30f, 0.32f, 0.37f);
  canvas.FillOutlined(scaled(Box(48, 48, 30, 20, 6)), board, kInk, 2.5f);
  const Color red(0.88f, 0.18f, 0.17f);
  const Shape ring = Subtract(Circle(48, 48, 43), Circle(48, 48, 35));
  // Trimmed to radius 40, inside the ring's band from 35 to 43, so the ends of the slash vanish in
  // the ring.
  const Shape slash = Intersect(Segment({21, 75}, {75, 21}, 3.5f), Circle(48, 48, 40));
  // Joined before the edge is grown, so no dark line runs between ring and slash.
  const Shape sign = scaled(Union(ring, slash));
  canvas.Fill(Grow(sign, 2), Darker(red, 0.55f));
  canvas.Fill(sign, red);
  // The letters lie over the slash so that they stay readable.
  const Shape letters = scaled(Text("AD", 48, 48, 4.4f));
  canvas.Fill(Grow(letters, 1.8f), kInk);
  canvas.Fill(letters, Color(0.98f, 0.98f, 0.98f));
}

const std::vector<IconRecipe>& IconRecipes() {
  // The list is built once, on the first call; later calls return the same one.
  static const std::vector<IconRecipe> recipes = [] {
    std::vector<IconRecipe> list = {
        {"grass_cost", "price per blade: a coin on a tuft of grass", GrassCost, 0},
        {"speed_grow", "faster regrowth: a clock with a sprout", SpeedGrow, 0},
        {"grass_tall", "the second grass kind: tall dark grass", TallGrass, 0},
        {"grass_reed", "the third grass kind: reeds with brown heads", Reed, 0},
        {"grass_wheat", "the fourth grass kind: golden wheat", Wheat, 0},
        {"offline_income", "offline income: a crescent moon among stars", OfflineIncome, 0},
        {"new_field", "a new field: a flag on a mowed hill", NewField, 0},
        {"no_ads", "no ads: a crossed-out \"AD\"", NoAds, 0},
    };
    // Starts at 1 because the number is also the file name, the label on the disc and the key to
    // its tint.
    for (int number = 1; number <= kIconDrones; ++number) {
      list.push_back({"drone_" + std::to_string(number),
                      "drone " + std::to_string(number) + ": a numbered saw disc", Drone, number});
    }
    return list;
  }();
  return recipes;
}

}  // namespace tuft::picturegen
