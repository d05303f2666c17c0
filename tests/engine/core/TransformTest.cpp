/*
 * Tests transforms whose local position comes from a LocalPositionSource when it is read, not from
 * a stored value. The main check is a twin: a plain transform under an equal parent is given the
 * position the source reports, and both must then agree exactly. FakeSource answers from a
 * settable point, counts the questions and keeps the keys it was told were overridden. Moving that
 * point after a deferral has ended shows whether a transform still asks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LocalPositionSource.h"
#include "engine/core/Transform.h"

namespace tuft {
namespace {

// Answers with a position it is told, and keeps the keys whose deferral was overridden.
class FakeSource : public LocalPositionSource {
 public:
  // The key is added to x, so the answer also shows which key was asked: with at = (0.5, -1, 2),
  // key 7 gives (7.5, -1, 2).
  Vector3 DeferredLocalPosition(std::uint32_t key) const override {
    ++asked;
    return at + Vector3(static_cast<float>(key), 0, 0);
  }
  void DeferralOverridden(std::uint32_t key) override { overridden.push_back(key); }

  Vector3 at;
  // Mutable because the question arrives through a const method.
  mutable int asked = 0;
  std::vector<std::uint32_t> overridden;
};

// A deferred child under a turned, scaled parent, and a plain twin beside it whose local position
// is set to what the source says.
class DeferredTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both parents get the same turned and unevenly scaled pose, so any difference between the
    // twins comes from the deferral alone.
    for (GameObject** parent : {&deferredParent, &plainParent}) {
      *parent = GameObject::Create("Parent");
      (*parent)->transform().SetPosition({1, 2, 3});
      (*parent)->transform().SetEulerAngles({0, 30, 10});
      (*parent)->transform().SetLocalScale({2, 1, 0.5f});
    }
    deferred = &GameObject::Create("Deferred", deferredParent->transform())->transform();
    plain = &GameObject::Create("Plain", plainParent->transform())->transform();
    grandchild = &GameObject::Create("Grandchild", *deferred)->transform();
    plainGrandchild = &GameObject::Create("Grandchild", *plain)->transform();
    for (Transform* g : {grandchild, plainGrandchild}) g->SetLocalPosition({0, 1, 0});
    // Key 0 adds nothing to x, so here the source's answer is exactly at.
    deferred->DeferLocalPosition(source, 0);
  }
  void MoveSourceTo(Vector3 p) {
    // The deferred transform is not told about the move; it has to notice by asking.
    source.at = p;
    plain->SetLocalPosition(p);
  }

  Engine engine;
  FakeSource source;
  GameObject* deferredParent = nullptr;
  GameObject* plainParent = nullptr;
  Transform* deferred = nullptr;
  Transform* plain = nullptr;
  Transform* grandchild = nullptr;
  Transform* plainGrandchild = nullptr;
};

TEST_F(DeferredTransformTest, EveryReadAsksTheSourceAsItStandsNow) {
  // The second position catches a world pose kept from the first round, both on the transform
  // itself and further down at the grandchild.
  for (Vector3 p : {Vector3(0.5f, -1, 2), Vector3(-3, 0.25f, 0)}) {
    MoveSourceTo(p);
    EXPECT_EQ(deferred->LocalPosition(), plain->LocalPosition());
    EXPECT_EQ(deferred->Position(), plain->Position());
    EXPECT_EQ(deferred->TransformPoint({1, 1, 1}), plain->TransformPoint({1, 1, 1}));
    EXPECT_EQ(deferred->InverseTransformPoint({4, 0, 1}), plain->InverseTransformPoint({4, 0, 1}));
    Vector3 position, scale, plainPosition, plainScale;
    Quaternion rotation, plainRotation;
    grandchild->WorldPose(position, rotation, scale);
    plainGrandchild->WorldPose(plainPosition, plainRotation, plainScale);
    EXPECT_EQ(position, plainPosition) << "through the chain of a child";
    EXPECT_EQ(grandchild->Position(), plainGrandchild->Position());
  }
  EXPECT_TRUE(deferred->HasDeferredLocalPosition());
  // Reading must not count as overriding.
  EXPECT_TRUE(source.overridden.empty());
}

// Each write ends the deferral, tells the source once and leaves the written value.
TEST_F(DeferredTransformTest, WritesEndTheDeferralAndTellTheSource) {
  struct Write {
    const char* name;
    std::function<void(Transform&)> apply;
  };
  const std::vector<Write> writes = {
      {"SetLocalPosition", [](Transform& t) { t.SetLocalPosition({1, 2, 3}); }},
      {"SetPosition", [](Transform& t) { t.SetPosition({1, 2, 3}); }},
      {"Translate", [](Transform& t) { t.Translate({0, 1, 0}); }},
      {"SetParent keeping the world pose", [](Transform& t) { t.SetParent(nullptr, true); }},
      {"SetParent keeping the local pose", [](Transform& t) { t.SetParent(nullptr, false); }},
  };
  for (const Write& write : writes) {
    SCOPED_TRACE(write.name);
    // A fresh pair for each write, because the write before ended the deferral and changed the
    // parent in some cases.
    Transform& t = GameObject::Create("Target", deferredParent->transform())->transform();
    Transform& twin = GameObject::Create("Twin", plainParent->transform())->transform();
    source.at = {0.5f, -1, 2};
    // Matches at + (7, 0, 0), the answer for key 7. Translate and the parent changes start from
    // this value, so they must fetch it before they write.
    twin.SetLocalPosition({7.5f, -1, 2});
    t.DeferLocalPosition(source, 7);
    // Cleared after the deferral starts, so the single 7 expected below can only come from the
    // write.
    source.overridden.clear();
    write.apply(t);
    write.apply(twin);
    EXPECT_FALSE(t.HasDeferredLocalPosition());
    EXPECT_EQ(source.overridden, std::vector<std::uint32_t>{7});
    // A transform that still asked would now sit at local (16, 9, 9) and part from its twin.
    source.at = {9, 9, 9};
    EXPECT_EQ(t.Position(), twin.Position());
    EXPECT_EQ(t.LocalPosition(), twin.LocalPosition());
  }
}

TEST_F(DeferredTransformTest, EndingKeepsTheLastAnswerWithoutNotice) {
  MoveSourceTo({0.5f, -1, 2});
  // Nothing has read the transform since the source moved, so ending must itself ask for the
  // position it keeps.
  deferred->EndDeferredLocalPosition();
  source.at = {9, 9, 9};
  EXPECT_FALSE(deferred->HasDeferredLocalPosition());
  EXPECT_EQ(deferred->Position(), plain->Position());
  // The source is told of overrides by writes, not of a deferral ended by request.
  EXPECT_TRUE(source.overridden.empty());
  const int asked = source.asked;
  (void)deferred->Position();
  // The position is stored now, so a read no longer reaches the source.
  EXPECT_EQ(source.asked, asked);
}

TEST_F(DeferredTransformTest, AClonePlacesItselfWhereTheOriginalStandsNow) {
  MoveSourceTo({0.5f, -1, 2});
  Transform& clone = Instantiate(deferred->gameObject())->transform();
  source.at = {9, 9, 9};
  EXPECT_FALSE(clone.HasDeferredLocalPosition());
  // The clone holds the position as a plain value taken at cloning, while the original goes on
  // following the source.
  EXPECT_EQ(clone.LocalPosition(), Vector3(0.5f, -1, 2));
  EXPECT_TRUE(deferred->HasDeferredLocalPosition());
  EXPECT_EQ(deferred->LocalPosition(), Vector3(9, 9, 9));
}

}  // namespace
}  // namespace tuft
