// Animator controllers as designer data: a clip's curves move a child and scale the object over
// the clip's time, and the controller switches clips by its parameters; a bad file says where.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationData.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

using nlohmann::json;

// In Grow each tangent equals the slope between its keys, 1 for the scale and 100 for the dot, so
// both curves are straight lines: at time t the scale is 1 + t and the dot's height is 100 t. The
// test uses this to compare the two without knowing the exact time.
const char* kBreathing = R"({
  "name": "Breathing",
  "parameters": [{"name": "On", "type": "Bool", "default": 0}],
  "clips": [
    {"name": "Rest", "length": 1, "curves": [{"property": "scale", "keys": [
      {"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}]}]},
    {"name": "Grow", "length": 1, "curves": [
      {"property": "scale", "keys": [
        {"time": 0, "value": 1, "inTangent": 1, "outTangent": 1},
        {"time": 1, "value": 2, "inTangent": 1, "outTangent": 1}]},
      {"target": "Dot", "property": "anchoredPosition.y", "keys": [
        {"time": 0, "value": 0, "inTangent": 100, "outTangent": 100},
        {"time": 1, "value": 100, "inTangent": 100, "outTangent": 100}]}]}],
  "states": [{"name": "Resting", "clip": "Rest"}, {"name": "Growing", "clip": "Grow"}],
  "transitions": [{"from": "Resting", "to": "Growing",
                   "conditions": [{"mode": "If", "parameter": "On"}]}]
})";

TEST(AnimationDataTest, CurvesAnimateTheObjectAndItsChildOverTheClip) {
  Engine engine;
  FieldReader reader;
  // Problems are collected in the reader and the result is null, so the errors are printed if the
  // sample itself stops loading.
  auto controller = AnimatorControllerFromJson(json::parse(kBreathing), reader);
  ASSERT_NE(controller, nullptr) << ::testing::PrintToString(reader.Errors());
  EXPECT_EQ(controller->DefaultState(), "Resting");

  GameObject* root = GameObject::Create("Root");
  // The curve's "target" is a path below the animated object, so the child has to be called "Dot".
  GameObject* dot = GameObject::Create("Dot", root->transform());
  // The clip has no curve for x; the 7 is there to show that writing y leaves it alone.
  RectTransform::Of(*dot).SetAnchoredPosition({7, 0});
  auto* animator = root->AddComponent<Animator>(controller);
  engine.Frame(0.1f);
  EXPECT_EQ(root->transform().LocalScale(), Vector3(1, 1, 1));

  animator->SetBool("On", true);
  // The first frame takes the transition and starts Grow at 0, and the next four bring it to about
  // 0.4 s, a scale near 1.4. The bounds leave room for a step more.
  for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
  const float scale = root->transform().LocalScale().x;
  EXPECT_GT(scale, 1.3f);
  EXPECT_LT(scale, 1.6f);
  EXPECT_EQ(root->transform().LocalScale().z, 1) << "only x and y scale";
  const Vector2 at = RectTransform::Of(*dot).AnchoredPosition();
  EXPECT_FLOAT_EQ(at.x, 7) << "the other axis stays";
  // Both curves were sampled at the same time, so a scale of 1.4 must go with a height of 40.
  EXPECT_NEAR(at.y, (scale - 1) * 100, 1e-3);
}

TEST(AnimationDataTest, ProblemsNameTheirPlaceInTheFile) {
  FieldReader reader;
  // The length is a text where a number belongs. Only the first error is compared below, so
  // further problems reported for the same file do not matter.
  const json bad = json::parse(R"({"name": "Bad", "clips": [
    {"name": "Spin", "length": "long", "curves": [{"property": "rotation", "keys": []}]}]})");
  EXPECT_EQ(AnimatorControllerFromJson(bad, reader), nullptr);
  ASSERT_FALSE(reader.Errors().empty());
  // The path counts from zero and includes the field, so a designer can go straight to the wrong
  // value.
  EXPECT_EQ(reader.Errors()[0].first, "$.clips[0].length");
  EXPECT_EQ(reader.Errors()[0].second, "expected a number, found the text \"long\"");
}

}  // namespace
}  // namespace tuft
