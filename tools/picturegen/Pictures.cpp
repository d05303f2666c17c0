/*
 * Paints the field pictures in pairs: a painter fills the grass and its burst colours together,
 * cell by cell, with random numbers from the generator it is given. The number and order of the
 * draws decide the pixels, so adding, dropping or moving one changes what is painted after it,
 * even under the same seed. The table at the end ties each painter to its file name and seed; the
 * caller makes the generator from that seed and passes it in.
 */
#include "Pictures.h"

#include <array>
#include <cmath>

namespace tuft::picturegen {
namespace {

// Picks a shade between two colours per cell, so a flat area still looks like living grass.
Color Vary(Color a, Color b, Rng& rng) { return Color::Lerp(a, b, static_cast<float>(rng.Unit())); }

// Moves each channel the same part of its way to 1 and keeps alpha: 0.4 with 0.3 gives 0.4 + 0.6 *
// 0.3 = 0.58.
Color Lighter(Color c, float towardsWhite) {
  return {c.r + (1 - c.r) * towardsWhite, c.g + (1 - c.g) * towardsWhite,
          c.b + (1 - c.b) * towardsWhite, c.a};
}

// A lawn of daisies and other small flowers: a plus of petals round a yellow heart, the larger
// ones with petals on the diagonals too.
FieldPictures Flowers(Rng& rng) {
  const Color grassDark(0.27f, 0.57f, 0.19f);
  const Color grassLight(0.36f, 0.70f, 0.25f);
  const Color heart(0.98f, 0.80f, 0.18f);
  // White stands in the list twice, so an even pick gives it to half of the blooms on average.
  const std::array<Color, 4> petals = {Color(0.97f, 0.97f, 0.94f), Color(0.96f, 0.60f, 0.74f),
                                       Color(0.68f, 0.56f, 0.93f), Color(0.97f, 0.97f, 0.94f)};
  FieldPictures out{Picture(kFieldWidth, kFieldHeight, grassDark),
                    Picture(kFieldWidth, kFieldHeight, grassDark)};
  for (int y = 0; y < kFieldHeight; ++y) {
    for (int x = 0; x < kFieldWidth; ++x) {
      const Color shade = Vary(grassDark, grassLight, rng);
      out.grass.Set(x, y, shade);
      out.particles.Set(x, y, Lighter(shade, 0.3f));
    }
  }
  struct Bloom {
    int x, y;
  };
  std::vector<Bloom> blooms;
  // The cap on attempts ends the search when no room is left; the lawn then has fewer than 14
  // blooms.
  for (int attempt = 0; attempt < 600 && blooms.size() < 14; ++attempt) {
    // Columns 1 to 22 and rows 1 to 38, so petals one cell out stay in the picture. The braces
    // also fix the order of the draws, x before y, which plain function arguments would not.
    const Bloom candidate{1 + rng.Below(kFieldWidth - 2), 1 + rng.Below(kFieldHeight - 2)};
    bool free = true;
    for (const Bloom& b : blooms) {
      const int dx = b.x - candidate.x;
      const int dy = b.y - candidate.y;
      // Squared distance, so centres stay about 5.5 cells apart: (5, 2) gives 29 and is refused,
      // (5, 3) gives 34 and passes.
      free = free && dx * dx + dy * dy >= 30;
    }
    if (free) blooms.push_back(candidate);
  }
  for (const Bloom& b : blooms) {
    const Color petal =
        petals[static_cast<std::size_t>(rng.Below(static_cast<int>(petals.size())))];
    const bool large = rng.Unit() < 0.35;
    auto paint = [&](int x, int y, Color grassColor, Color burst) {
      out.grass.Set(x, y, grassColor);
      out.particles.Set(x, y, burst);
    };
    paint(b.x - 1, b.y, petal, Lighter(petal, 0.2f));
    paint(b.x + 1, b.y, petal, Lighter(petal, 0.2f));
    paint(b.x, b.y - 1, petal, Lighter(petal, 0.2f));
    paint(b.x, b.y + 1, petal, Lighter(petal, 0.2f));
    if (large) {
      // Diagonal petals fade into the grass, but their bursts come from the pure petal colour.
      const Color edge = Color::Lerp(petal, grassLight, 0.35f);
      for (int dx : {-1, 1}) {
        for (int dy : {-1, 1}) paint(b.x + dx, b.y + dy, edge, Lighter(petal, 0.1f));
      }
    }
    paint(b.x, b.y, heart, Lighter(heart, 0.15f));
  }
  return out;
}

// A striped lawn, as mowed in lanes, with a heart in its middle.
FieldPictures StripesHeart(Rng& rng) {
  const Color laneLight(0.42f, 0.76f, 0.29f);
  const Color laneDark(0.28f, 0.58f, 0.20f);
  const Color heartColor(0.86f, 0.17f, 0.25f);
  const Color outline(0.96f, 0.94f, 0.86f);
  constexpr int kLane = 5;
  // Cell centres lie on whole numbers, so the middle of 24 columns is 11.5, between two cells, and
  // the heart comes out symmetrical.
  const float cx = (kFieldWidth - 1) * 0.5f;
  const float cy = (kFieldHeight - 1) * 0.5f + 1.0f;
  const float scale = 7.5f;
  // The classic heart curve, y up: its point at the bottom.
  auto inHeart = [&](int x, int y) {
    const float u = (static_cast<float>(x) - cx) / scale;
    const float v = (static_cast<float>(y) - cy) / scale;
    // Zero or less is inside. Cell (11, 20) has u and v near -0.07 and a near -0.99, so it is in;
    // (11, 30) has a near 0.61 and is out.
    const float a = u * u + v * v - 1;
    return a * a * a - u * u * v * v * v <= 0;
  };
  FieldPictures out{Picture(kFieldWidth, kFieldHeight, laneDark),
                    Picture(kFieldWidth, kFieldHeight, laneDark)};
  for (int y = 0; y < kFieldHeight; ++y) {
    for (int x = 0; x < kFieldWidth; ++x) {
      // Columns 0 to 4 are light, 5 to 9 dark and so on; the last lane, 20 to 23, is light and one
      // column short.
      const bool light = (x / kLane) % 2 == 0;
      const Color lane = light ? laneLight : laneDark;
      const Color shade =
          Color::Lerp(lane, Lighter(lane, 0.12f), static_cast<float>(rng.Unit()) * 0.5f);
      Color grass = shade;
      Color burst = Lighter(shade, 0.3f);
      if (inHeart(x, y)) {
        grass = Color::Lerp(heartColor, Lighter(heartColor, 0.2f),
                            static_cast<float>(rng.Unit()) * 0.5f);
        burst = Color(1.0f, 0.42f, 0.50f);
      } else if (inHeart(x - 1, y) || inHeart(x + 1, y) || inHeart(x, y - 1) || inHeart(x, y + 1)) {
        // Outside the heart but touching it by a side, which makes a border one cell thick. The
        // test is pure arithmetic, so neighbours beyond the picture's edge do no harm.
        grass = outline;
        burst = Color(1, 1, 0.96f);
      }
      out.grass.Set(x, y, grass);
      out.particles.Set(x, y, burst);
    }
  }
  return out;
}

// Rings of three greens round a golden centre, like the rings of a target.
FieldPictures Rings(Rng& rng) {
  const std::array<Color, 3> greens = {Color(0.25f, 0.55f, 0.20f), Color(0.40f, 0.74f, 0.28f),
                                       Color(0.62f, 0.80f, 0.30f)};
  const Color gold(0.96f, 0.76f, 0.22f);
  const float cx = (kFieldWidth - 1) * 0.5f;
  const float cy = (kFieldHeight - 1) * 0.5f;
  FieldPictures out{Picture(kFieldWidth, kFieldHeight, greens[0]),
                    Picture(kFieldWidth, kFieldHeight, greens[0])};
  for (int y = 0; y < kFieldHeight; ++y) {
    for (int x = 0; x < kFieldWidth; ++x) {
      const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
      // Rings are 3 cells wide and repeat after three: d = 10 gives 3, which wraps to the first
      // green. The gold ends at 2.5, so a thin trace of that green shows round it.
      const Color base =
          d < 2.5f ? gold : greens[static_cast<std::size_t>(d / 3.0f) % greens.size()];
      const Color shade = Color::Lerp(base, Lighter(base, 0.1f), static_cast<float>(rng.Unit()));
      out.grass.Set(x, y, shade);
      // Taken from base and not from the varied shade, so the bursts of one ring share one colour.
      out.particles.Set(x, y, Lighter(base, d < 2.5f ? 0.15f : 0.35f));
    }
  }
  return out;
}

}  // namespace

const std::vector<PictureRecipe>& Recipes() {
  static const std::vector<PictureRecipe> recipes = {
      {"field_flowers", "a lawn scattered with small flowers", Flowers, 0x5eed0001},
      {"field_stripes_heart", "a lawn mowed in stripes with a heart in the middle", StripesHeart,
       0x5eed0002},
      {"field_rings", "rings of greens round a golden centre", Rings, 0x5eed0003},
  };
  return recipes;
}

}  // namespace tuft::picturegen
