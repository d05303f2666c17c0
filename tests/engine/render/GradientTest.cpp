/*
 * Checks how a gradient turns a time into a colour, both blending between keys and holding a key's
 * value, and what it gives without keys. Colour keys and alpha keys are looked up separately, and
 * times outside the keys take the nearest end.
 */
#include <gtest/gtest.h>

#include "engine/render/Gradient.h"

namespace tuft {
namespace {

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5);
  EXPECT_NEAR(actual.g, expected.g, 1e-5);
  EXPECT_NEAR(actual.b, expected.b, 1e-5);
  EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

TEST(GradientTest, BlendAndFixedModesBetweenKeys) {
  // Keys given out of order; alpha keys apart from the colour keys.
  Gradient gradient({{Color(0, 0, 1), 1}, {Color(1, 0, 0), 0}, {Color(0, 1, 0), 0.5f}},
                    {{1, 0}, {0, 1}});
  ASSERT_EQ(gradient.ColorKeys().front().time, 0);
  struct Case {
    float time;
    GradientMode mode;
    Color expected;
  };
  // Blend at 0.25 is halfway from red at 0 to green at 0.5, while alpha has gone a quarter of the
  // way from 1 to 0. Fixed takes the first key at or after the time: 0.5 is still green, 0.51 is
  // already blue, and alpha jumps to the key at 1.
  const Case cases[] = {
      {-1, GradientMode::Blend, Color(1, 0, 0, 1)},
      {0.25f, GradientMode::Blend, Color(0.5f, 0.5f, 0, 0.75f)},
      {0.5f, GradientMode::Blend, Color(0, 1, 0, 0.5f)},
      {0.75f, GradientMode::Blend, Color(0, 0.5f, 0.5f, 0.25f)},
      {2, GradientMode::Blend, Color(0, 0, 1, 0)},
      {0.25f, GradientMode::Fixed, Color(0, 1, 0, 0)},
      {0.5f, GradientMode::Fixed, Color(0, 1, 0, 0)},
      {0.51f, GradientMode::Fixed, Color(0, 0, 1, 0)},
      {0, GradientMode::Fixed, Color(1, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    gradient.SetMode(c.mode);
    ExpectColor(gradient.Evaluate(c.time), c.expected);
  }
}

TEST(GradientTest, DefaultsAndSolidColours) {
  ExpectColor(Gradient().Evaluate(0.3f), Color::White());
  ExpectColor(Gradient({}, {}).Evaluate(0.3f), Color::White());
  ExpectColor(Gradient::Solid(Color(0.2f, 0.4f, 0.6f, 0.5f)).Evaluate(0.9f),
              Color(0.2f, 0.4f, 0.6f, 0.5f));
}

}  // namespace
}  // namespace tuft
