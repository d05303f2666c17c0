/*
 * Checks curves made of keys with a time, a value and a tangent on each side, evaluated as cubic
 * Hermite segments between neighbouring keys. Most expected values follow from the Hermite
 * formula, so they can be worked out by hand. Further tests cover curves with no or one key,
 * editing that keeps keys sorted by time, and the JSON form, where bad input yields an error text
 * that locates the faulty key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/AnimationCurve.h"

namespace tuft {
namespace {

using nlohmann::json;

TEST(AnimationCurveTest, LinearKeysInterpolateStraightAndClampOutside) {
  // The slope is (20 - 10) / (3 - 1) = 5 per unit of time, so 1.5 reads 10 + 0.5 * 5 = 12.5. Times
  // outside 1 to 3 hold the nearer end value instead of continuing the line.
  const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
  struct Case {
    float t, expected;
  };
  for (Case c : {Case{1, 10}, Case{1.5f, 12.5f}, Case{2, 15}, Case{2.9f, 19.5f}, Case{3, 20},
                 Case{-100, 10}, Case{0.999f, 10}, Case{3.001f, 20}, Case{1e9f, 20}}) {
    EXPECT_NEAR(line.Evaluate(c.t), c.expected, 1e-4f) << "t = " << c.t;
  }
  // Comparisons with NaN are false, so a search by time needs a defined result for it.
  EXPECT_EQ(line.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10)
      << "a NaN time reads the first key, never garbage";
}

TEST(AnimationCurveTest, EaseInOutIsFlatAtTheEndsAndSymmetric) {
  // The curve lasts 2 units, so the normalized position s is t / 2 and the loop evaluates at 2 *
  // s. For s = 0.25 the formula gives 0.1875 - 0.03125 = 0.15625.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
  EXPECT_NEAR(ease.Evaluate(1), 0.5f, 1e-6f);
  // Flat tangents give the smoothstep 3s^2 - 2s^3.
  for (float s : {0.1f, 0.25f, 0.6f, 0.9f}) {
    EXPECT_NEAR(ease.Evaluate(2 * s), 3 * s * s - 2 * s * s * s, 1e-5f) << "s = " << s;
    EXPECT_NEAR(ease.Evaluate(2 * s) + ease.Evaluate(2 * (1 - s)), 1, 1e-5f);
  }
  // Here s is 0.05: the curve reads about 0.00725, while the straight line would read 0.05.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f / 2) << "starts slower than a straight line";
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
  // Value 0 at both ends, leaving with slope 4 and arriving with slope -4 ... a hump.
  const AnimationCurve hump({Keyframe(0, 0, 0, 4), Keyframe(1, 0, -4, 0)});
  // At the middle h10 is 1/8 and h11 is -1/8, so the sum is 4/8 + 4/8 = 1.
  EXPECT_NEAR(hump.Evaluate(0.5f), 1, 1e-6f);  // h10 * 4 + h11 * (-4) at s = 1/2
  // Three keys: each segment uses its own pair; keys given out of order are sorted.
  const AnimationCurve three({Keyframe(2, 0, 1, 1), Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)});
  EXPECT_EQ(three.FirstKey().time, 0);
  EXPECT_EQ(three.LastKey().time, 2);
  EXPECT_NEAR(three.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(three.Evaluate(1), 1, 1e-6f);
  // Falling from 1 to 0 with slope +1 at both ends: the tangents cancel at the middle.
  EXPECT_NEAR(three.Evaluate(1.5f), 0.5f, 1e-6f);
  // With s = 0.1 the terms are 0.972 + 0.081 - 0.009 = 1.044.
  EXPECT_GT(three.Evaluate(1.1f), 1) << "rises first, with the leaving tangent";
}

TEST(AnimationCurveTest, AnInfiniteTangentMakesAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  // One infinite tangent is enough: the segment holds its left value until the next key's time is
  // reached. Put into the Hermite formula, infinity would give infinite or NaN results instead.
  const AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)});
  EXPECT_EQ(step.Evaluate(0.999f), 1);
  EXPECT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurveTest, EmptySingleAndConstantCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  const AnimationCurve single({Keyframe(2, 7)});
  for (float t : {-1.0f, 2.0f, 5.0f}) EXPECT_EQ(single.Evaluate(t), 7);
  EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 9).Length(), 1u) << "equal times give one key";
  // Of two keys at the same time the first one is kept, hence 3 and not 9.
  EXPECT_EQ(AnimationCurve::EaseInOut(1, 3, 1, 9).Evaluate(5), 3);
  const AnimationCurve flat = AnimationCurve::Constant(0, 4, 2.5f);
  for (float t : {-1.0f, 0.0f, 1.3f, 4.0f, 9.0f}) EXPECT_EQ(flat.Evaluate(t), 2.5f);
}

TEST(AnimationCurveTest, AddAndRemoveKeysKeepTheOrder) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);
  // AddKey returns the index at which the key was inserted, or -1 when it was refused. A key added
  // in front gets index 0 and shifts the others up.
  EXPECT_EQ(curve.AddKey(1, 5), 1);
  EXPECT_EQ(curve.AddKey(1, 6), -1) << "a key already sits at that time";
  EXPECT_EQ(curve.AddKey(-1, 0), 0);
  ASSERT_EQ(curve.Length(), 4u);
  // The times are now -1, 0, 1, 2. Value 5 at index 2 shows that the refused key did not overwrite
  // the existing one.
  EXPECT_EQ(curve[2].value, 5);
  EXPECT_TRUE(curve.RemoveKey(0));
  // Three keys are left after the first removal, so index 3 is just past the end and is refused.
  EXPECT_FALSE(curve.RemoveKey(3));
  EXPECT_EQ(curve.FirstKey().time, 0);
}

TEST(AnimationCurveTest, ReadsKeysFromJsonAndWritesThemBack) {
  const json data = json::parse(R"([
    {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0},
    {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2.5}
  ])");
  // Starts non-empty to show that a successful read clears the old message.
  std::string error = "stale";
  std::optional<AnimationCurve> curve = AnimationCurve::FromJson(data, error);
  ASSERT_TRUE(curve) << error;
  EXPECT_TRUE(error.empty());
  ASSERT_EQ(curve->Length(), 2u);
  EXPECT_EQ((*curve)[0], Keyframe(0, 0, 0, 2.5f));
  EXPECT_EQ((*curve)[1], Keyframe(1, 1, 0, 0));

  std::optional<AnimationCurve> again = AnimationCurve::FromJson(curve->ToJson(), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, *curve);
}

TEST(AnimationCurveTest, JsonErrorsNameThePlaceAndTheProblem) {
  const std::string full = R"("time": 0, "value": 0, "inTangent": 0, "outTangent": 0)";
  struct Case {
    std::string text;
    std::string error;
  };
  // Messages start with the key's index in the input array, followed by the field when one value
  // is at fault. 1e300 fits a double but not a float, so it is refused rather than turned into
  // infinity. The duplicate time is reported at [2], its place in the text, not its place after
  // sorting.
  const Case cases[] = {
      {R"({"time": 0})", "expected an array of keys, got object"},
      {"[]", "a curve needs at least one key, got an empty array"},
      {"[3]",
       "[0]: expected an object with \"time\", \"value\", \"inTangent\" and \"outTangent\", "
       "got number"},
      {"[{" + full + "}, {\"time\": 1, \"value\": 0, \"inTangent\": 0}]",
       "[1]: missing \"outTangent\""},
      {R"([{"time": "0.5", "value": 0, "inTangent": 0, "outTangent": 0}])",
       "[0].time: expected a number, got string"},
      {R"([{"time": 0, "value": 1e300, "inTangent": 0, "outTangent": 0}])",
       "[0].value: 1e+300 is not a finite float"},
      {"[{" + full + ", \"Time\": 1}]",
       "[0]: unknown field \"Time\" (a key has \"time\", \"value\", \"inTangent\" and "
       "\"outTangent\")"},
      {"[{" + full + "}, {\"time\": 1, \"value\": 0, \"inTangent\": 0, \"outTangent\": 0}, {" +
           full + "}]",
       "[2].time: 0 is also the time of key [0]; two keys cannot share a time"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimationCurve::FromJson(json::parse(c.text), error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace tuft
