/*
 * Exercises small independent helpers for numbers, vectors, layer masks, colours, tags, objects,
 * lists and animation curves. Most cases are plain calls with literal results. The tag, object and
 * list tests first create an Engine, which supplies the objects, frames or random numbers they
 * use. Much of the checking is at the edges: factors outside 0 to 1, layers outside the mask,
 * destroyed objects, empty lists and curves without a match.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "utilities/AnimationCurveUtils.h"
#include "utilities/ColorUtil.h"
#include "utilities/GameObjectUtils.h"
#include "utilities/LayerMaskUtils.h"
#include "utilities/ListUtils.h"
#include "utilities/MathUtils.h"
#include "utilities/ObjectUtils.h"
#include "utilities/Tag.h"
#include "utilities/Vector2Utils.h"
#include "utilities/Vector3Utils.h"

namespace tuft {
namespace {

TEST(MathUtilsTest, LerpClampsTheFactor) {
  struct Case {
    float t;
    double expected;
  };
  // Factors outside 0 to 1 are held at the ends, so 1.5 gives 20 and -1 gives 10; 0.25 gives 10 +
  // 0.25 * 10 = 12.5.
  for (Case c : {Case{1.5f, 20}, Case{-1, 10}, Case{0, 10}, Case{1, 20}, Case{0.25f, 12.5}}) {
    EXPECT_DOUBLE_EQ(MathUtils::Lerp(10, 20, c.t), c.expected) << "t = " << c.t;
  }
  // Money amounts beyond float precision stay exact.
  EXPECT_EQ(MathUtils::Lerp(1e15, 1e15 + 2, 0.5f), 1e15 + 1);
}

TEST(VectorUtilsTest, SetAndMoveOneComponent) {
  // The Vector2 helpers return a Vector3 whose z is 0. Move adds to the component, while Set
  // replaces it.
  EXPECT_EQ(Vector2Utils::MoveY({2, 3}, 1), Vector3(2, 4, 0));
  EXPECT_EQ(Vector2Utils::MoveX({2, 3}, -1), Vector3(1, 3, 0));
  EXPECT_EQ(Vector2Utils::SetX({2, 3}, 7), Vector3(7, 3, 0));
  EXPECT_EQ(Vector2Utils::SetY({2, 3}, 7), Vector3(2, 7, 0));
  const Vector3 v(1, 2, 3);
  EXPECT_EQ(Vector3Utils::SetX(v, 9), Vector3(9, 2, 3));
  EXPECT_EQ(Vector3Utils::SetY(v, 9), Vector3(1, 9, 3));
  EXPECT_EQ(Vector3Utils::SetZ(v, 9), Vector3(1, 2, 9));
}

TEST(LayerMaskUtilsTest, InMaskTestsOneBit) {
  for (int layer = 0; layer < 32; ++layer) {
    EXPECT_FALSE(LayerMaskUtils::InMask(0, layer)) << layer;
    EXPECT_TRUE(LayerMaskUtils::InMask(0xFFFFFFFFu, layer)) << layer;
  }
  const std::uint32_t sawAndEffects = (1u << 8) | (1u << 31);
  EXPECT_TRUE(LayerMaskUtils::InMask(sawAndEffects, 8));
  EXPECT_TRUE(LayerMaskUtils::InMask(sawAndEffects, 31));
  EXPECT_FALSE(LayerMaskUtils::InMask(sawAndEffects, 9));
  // Layers 32 and -1 are outside the mask's bits and count as absent even in a full mask. They
  // need a range check, since shifting a 32-bit value by such an amount is undefined in C++.
  EXPECT_FALSE(LayerMaskUtils::InMask(0xFFFFFFFFu, 32));
  EXPECT_FALSE(LayerMaskUtils::InMask(0xFFFFFFFFu, -1));
}

TEST(ColorUtilTest, SetAlphaKeepsTheColour) {
  EXPECT_EQ(ColorUtil::SetAlpha(Color(0.1f, 0.2f, 0.3f, 1), 0.5f), Color(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST(TagTest, UntaggedIsTheEnginesEmptyTag) {
  Engine engine;
  EXPECT_EQ(GameObject::Create("Plain")->Tag(), Tag::Untagged);
  EXPECT_EQ(Tag::Untagged, "Untagged");
}

// Being a template extends to the children of one, but an instance made from it is an ordinary
// object. The null checks come in two forms, a Ref and a raw pointer with an instance id, and both
// must change their answer only when the frame ends, not at the Destroy call.
TEST(ObjectUtilsTest, TemplatesAndDestroyedObjects) {
  Engine engine;
  GameObject* live = GameObject::Create("Live");
  GameObject* child = GameObject::Create("Child", live->transform());
  GameObject* blueprint = GameObject::CreateTemplate("Blueprint");
  GameObject* templateChild = GameObject::Create("Part", blueprint->transform());
  EXPECT_FALSE(GameObjectUtils::IsPrefab(*live));
  EXPECT_FALSE(GameObjectUtils::IsPrefab(*child));
  EXPECT_TRUE(GameObjectUtils::IsPrefab(*blueprint));
  EXPECT_TRUE(GameObjectUtils::IsPrefab(*templateChild));
  EXPECT_FALSE(GameObjectUtils::IsPrefab(*Instantiate(*blueprint)));

  Ref<GameObject> ref = live;
  // Read while the object is alive; afterwards the pointer can no longer be asked for it, and the
  // id is what the raw form has to go by.
  const std::uint32_t id = live->InstanceId();
  EXPECT_TRUE(ObjectUtils::IsNull(Ref<GameObject>()));
  EXPECT_TRUE(ObjectUtils::IsNull(nullptr, 0));
  EXPECT_FALSE(ObjectUtils::IsNull(ref));
  EXPECT_FALSE(ObjectUtils::IsNull(live, id));
  Destroy(live);
  EXPECT_FALSE(ObjectUtils::IsNull(ref)) << "alive until the end of the frame";
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(ObjectUtils::IsNull(ref));
  EXPECT_TRUE(ObjectUtils::IsNull(live, id));
}

TEST(ListUtilsTest, RandomPicksEveryElementUniformly) {
  Engine engine;
  // A fixed seed makes the draws, and so the counts below, the same on each run.
  engine.Rng().Seed(7);
  const std::vector<std::string> list{"a", "b", "c", "d"};
  std::map<std::string, int> seen;
  constexpr int kDraws = 8000;
  for (int i = 0; i < kDraws; ++i) ++seen[ListUtils::Random(list)];
  ASSERT_EQ(seen.size(), list.size());
  for (const auto& [element, count] : seen) {
    // Each of the four elements is expected 8000 / 4 = 2000 times, so counts from 1800 to 2200
    // pass.
    EXPECT_NEAR(count, kDraws / 4, 200) << element;  // about 5 standard deviations
  }
  EXPECT_EQ(ListUtils::Random(std::vector<int>{42}), 42);
}

TEST(ListUtilsTest, AnEmptyListIsReportedAndGivesADefault) {
  Engine engine;
  LogCapture log;
  EXPECT_EQ(ListUtils::Random(std::vector<GameObject*>{}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "ListUtils.Random: the list is empty; pass a list with at least one "
                           "element."));
}

// The search walks along the curve and returns the first time whose value lies within 0.01 of the
// target, so the result falls slightly early: near 0.49 for 0.5 on the unit line. The second line
// falls from 10 to 0 over two seconds, which shows that descending curves work too; 5 is reached
// at time 3.
TEST(AnimationCurveUtilsTest, EvaluateTimeFindsTheTimeOfAValue) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_NEAR(AnimationCurveUtils::EvaluateTime(line, 0.5f), 0.49f, 0.0051f)
      << "the first step within 0.01 of the value";
  EXPECT_NEAR(AnimationCurveUtils::EvaluateTime(AnimationCurve::Linear(2, 10, 4, 0), 5), 3.0f,
              0.003f);

  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  float t = AnimationCurveUtils::EvaluateTime(ease, 0.8f);
  EXPECT_NEAR(ease.Evaluate(t), 0.8f, 0.01f);
  // An ease curve over this range passes 0.5 at its midpoint, so 0.8 must come later.
  EXPECT_GT(t, 0.5f);
}

// Zero stands for "not found", so a caller cannot tell it from a real match at time 0. Near 1e6
// neighbouring floats are 0.0625 apart, so adding a step of less than half that leaves the time
// unchanged, and the search must notice that it no longer advances.
TEST(AnimationCurveUtilsTest, EvaluateTimeGivesZeroWhenNothingMatches) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_EQ(AnimationCurveUtils::EvaluateTime(line, 2), 0);
  EXPECT_EQ(AnimationCurveUtils::EvaluateTime(AnimationCurve::Linear(1, 0, 2, 100), 0), 0)
      << "the first key is never tested";
  EXPECT_EQ(AnimationCurveUtils::EvaluateTime(AnimationCurve(), 0), 0);
  EXPECT_EQ(AnimationCurveUtils::EvaluateTime(AnimationCurve({Keyframe(3, 1)}), 1), 0)
      << "a single key has no span to search";
  // The last step lands within 0.01 of the last key and stops there.
  EXPECT_EQ(AnimationCurveUtils::EvaluateTime(AnimationCurve::Linear(0, 0, 1, 100), 100), 0);
  // Far from zero a step would round to nothing: the search ends instead of looping forever.
  EXPECT_EQ(AnimationCurveUtils::EvaluateTime(AnimationCurve::Linear(1e6f, 0, 1e6f + 1, 1), 0.5f),
            0);
}

}  // namespace
}  // namespace tuft
