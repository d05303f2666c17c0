#include <cmath>
#include <map>

#include "PhysicsFixture.h"

namespace tuft::testing_physics {
namespace {

// A mover crosses a target at x = 2 and comes back; each side must see one enter per crossing,
// whichever half of the world (the trigger grid or Bullet) finds the pair.
struct CrossingCase {
  const char* name;
  bool moverTrigger;
  bool targetTrigger;
  bool targetIsBody;
};

class TriggerCrossing : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(TriggerCrossing, EntersOncePerOverlapStartAndAgainAfterReentering) {
  const CrossingCase& c = GetParam();
  GameObject* target;
  if (c.targetIsBody) {
    target = MovingSphere("Target", {2, 0, 0}, 0.5f, {}, c.targetTrigger);
  } else {
    target = StaticBox("Target", {2, 0, 0}, {1, 1, 1}, c.targetTrigger);
  }
  GameObject* mover = MovingSphere("Mover", {0.05f, 0, 0}, 0.5f, {5, 0, 0}, c.moverTrigger);

  Steps(40);  // through the target and out on the far side
  EXPECT_EQ(CountLines("Mover enter Target"), 1u);
  EXPECT_EQ(CountLines("Target enter Mover"), 1u);
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_GT(mover->transform().Position().x, 3.5f);  // triggers never push

  mover->GetComponent<Rigidbody>()->SetVelocity({-5, 0, 0});
  Steps(15);
  EXPECT_EQ(CountLines("Mover enter Target"), 2u);
  EXPECT_EQ(CountLines("Target enter Mover"), 2u);
  (void)target;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerCrossing,
    ::testing::Values(CrossingCase{"SolidThroughStaticTrigger", false, true, false},
                      CrossingCase{"TriggerThroughStaticTrigger", true, true, false},
                      CrossingCase{"TriggerThroughStaticSolid", true, false, false},
                      CrossingCase{"SolidThroughTriggerBody", false, true, true}),
    [](const ::testing::TestParamInfo<CrossingCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, StaticTriggerEnterComesAfterTheStepThatMadeTheOverlap) {
  StaticBox("Blade", {2, 0, 0}, {1, 1, 1}, true);
  MovingSphere("Saw", {0.05f, 0, 0}, 0.5f, {5, 0, 0});
  // After 10 steps of 0.1 the sphere's edge is at 1.55, past the box's face at 1.5.
  EXPECT_EQ(StepsUntilJournalGrows(20), 10);
  EXPECT_EQ(world.StepCount(), 10);
}

TEST_F(PhysicsTest, StaticTriggersNeverReportEachOther) {
  StaticBox("A", {0, 0, 0}, {1, 1, 1}, true);
  StaticBox("B", {0.5f, 0, 0}, {1, 1, 1}, true);
  StaticBox("Wall", {0, 0, 0.5f}, {1, 1, 1}, false);
  Steps(3);
  EXPECT_TRUE(journal.empty());
}

// Every blade of a field whose box the sphere's path overlaps is entered exactly once, in the step
// an independent sphere-against-box computation names.
TEST_F(PhysicsTest, MovingSphereAmongStaticTriggersEntersEachBladeOnItsPath) {
  constexpr int kSide = 8;
  const Vector3 half{0.2f, 0.5f, 0.2f};
  std::map<std::string, long long> enteredAt;
  std::map<std::string, int> enters;
  for (int x = 0; x < kSide; ++x) {
    for (int z = 0; z < kSide; ++z) {
      std::string name = "Blade" + std::to_string(x) + "_" + std::to_string(z);
      GameObject* blade = StaticBox(name, {float(x), 0, float(z)}, half * 2.0f, true, kGrass);
      blade->GetComponent<ContactRecorder>()->onTrigger = [&, name](ContactRecorder&, Collider&) {
        if (!enters[name]++) enteredAt[name] = world.StepCount();
      };
    }
  }
  const Vector3 start{0.13f, 0, 0.37f}, velocity{3.1f, 0, 1.7f};
  const float radius = 0.6f;
  MovingSphere("Saw", start, radius, velocity, false, kSaw);
  constexpr int kSteps = 100;
  Steps(kSteps);

  std::map<std::string, long long> expected;
  for (int x = 0; x < kSide; ++x) {
    for (int z = 0; z < kSide; ++z) {
      for (int k = 1; k <= kSteps; ++k) {
        Vector3 c = start + velocity * (kStep * float(k));
        float dx = std::max(std::fabs(c.x - float(x)) - half.x, 0.0f);
        float dy = std::max(std::fabs(c.y) - half.y, 0.0f);
        float dz = std::max(std::fabs(c.z - float(z)) - half.z, 0.0f);
        if (dx * dx + dy * dy + dz * dz < radius * radius) {
          expected["Blade" + std::to_string(x) + "_" + std::to_string(z)] = k;
          break;
        }
      }
    }
  }
  EXPECT_GE(expected.size(), 12u);  // the path really crosses the field
  EXPECT_EQ(enteredAt, expected);
  for (const auto& [name, count] : enters) EXPECT_EQ(count, 1) << name;
}

TEST_F(PhysicsTest, IgnoredLayersNeverTouchUntilTheMatrixAllowsThem) {
  Layers::IgnoreLayerCollision(kSaw, kGrass);
  Layers::IgnoreLayerCollision(kSaw, kGround);
  StaticBox("Blade", {1, 0, 0}, {1, 1, 1}, true, kGrass);
  StaticBox("Wall", {1, 0, 3}, {1, 1, 1}, false, kGround);
  GameObject* saw = MovingSphere("Saw", {0, 0, 0}, 0.3f, {5, 0, 0}, false, kSaw);
  GameObject* probe = MovingSphere("Probe", {0, 0, 3}, 0.3f, {5, 0, 0}, false, kSaw);
  Steps(8);  // both spheres now sit inside their targets
  EXPECT_TRUE(journal.empty());
  EXPECT_GT(probe->transform().Position().x, 0.7f);  // passed into the wall unhindered

  saw->GetComponent<Rigidbody>()->SetVelocity({});
  probe->GetComponent<Rigidbody>()->SetVelocity({});
  Layers::IgnoreLayerCollision(kSaw, kGrass, false);
  Steps(1);
  EXPECT_EQ(CountLines("Blade enter Saw"), 1u);
  EXPECT_EQ(CountLines("Saw enter Blade"), 1u);
}

TEST_F(PhysicsTest, ObjectsLeaveNoEventsOnLayersOutsideTheirMasks) {
  // The blade's layer only interacts with saws: an effect sphere on another ignored layer passes.
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    if (layer != kSaw) Layers::IgnoreLayerCollision(kGrass, layer);
  }
  StaticBox("Blade", {1, 0, 0}, {1, 1, 1}, true, kGrass);
  MovingSphere("Effect", {0, 0, 0}, 0.3f, {5, 0, 0}, true, kEffects);
  MovingSphere("Saw", {0, 0, 0.2f}, 0.3f, {5, 0, 0}, false, kSaw);
  Steps(8);
  EXPECT_EQ(CountLines("Blade enter Saw"), 1u);
  EXPECT_EQ(CountLines("Blade enter Effect"), 0u);
}

TEST_F(PhysicsTest, KinematicTriggerMovedByItsTransformEntersStaticColliders) {
  StaticBox("Wall", {2, 0, 0}, {1, 1, 1}, false);
  StaticBox("Blade", {4, 0, 0}, {1, 1, 1}, true);
  GameObject* effect = Make("Effect", {0, 0, 0});
  effect->AddComponent<SphereCollider>()->SetIsTrigger(true);
  effect->AddComponent<Rigidbody>()->SetIsKinematic(true);
  for (int i = 1; i <= 50; ++i) {
    effect->transform().SetPosition({0.1f * float(i), 0, 0});
    world.Step(kStep);
  }
  EXPECT_EQ(CountLines("Effect enter Wall"), 1u);
  EXPECT_EQ(CountLines("Effect enter Blade"), 1u);
  EXPECT_FLOAT_EQ(effect->transform().Position().x, 5.0f);  // the body never moved it
}

TEST_F(PhysicsTest, SinkingTriggerLeavesAndRisingTriggerReentersAfterSyncTransform) {
  GameObject* blade = StaticBox("Blade", {0, 0, 0}, {0.4f, 1, 0.4f}, true, kGrass);
  MovingSphere("Saw", {0, 0, 0}, 0.6f, {}, false, kSaw);
  Steps(1);
  ASSERT_EQ(CountLines("Blade enter Saw"), 1u);

  blade->transform().SetPosition({0, -1.172366f, 0});
  Steps(2);  // not synced yet: still where it was registered, no new event either
  blade->GetComponent<Collider>()->SyncTransform();
  Steps(2);
  blade->transform().SetPosition({0, 0, 0});
  blade->GetComponent<Collider>()->SyncTransform();
  Steps(1);
  EXPECT_EQ(CountLines("Blade enter Saw"), 2u);
  EXPECT_EQ(CountLines("Saw enter Blade"), 2u);
}

// A resting body keeps a list of the static triggers around it; triggers that come or slide in
// sideways must still be seen in the next step.
TEST_F(PhysicsTest, RestingBodySeesTriggersThatArriveOrSlideUnderIt) {
  MovingSphere("Saw", {0, 0, 0}, 0.6f, {}, false, kSaw);
  GameObject* far = StaticBox("Far", {3, 0, 0}, {0.4f, 1, 0.4f}, true, kGrass);
  Steps(2);
  EXPECT_TRUE(journal.empty());

  StaticBox("New", {0.5f, 0, 0}, {0.4f, 1, 0.4f}, true, kGrass);
  Steps(1);
  EXPECT_EQ(CountLines("New enter Saw"), 1u);

  far->transform().SetPosition({0.7f, 0, 0});
  far->GetComponent<Collider>()->SyncTransform();
  Steps(1);
  EXPECT_EQ(CountLines("Far enter Saw"), 1u);

  // Out and back in along the ground, within the reach of the body's list.
  far->transform().SetPosition({1.1f, 0, 0});
  far->GetComponent<Collider>()->SyncTransform();
  Steps(1);
  far->transform().SetPosition({0.7f, 0, 0});
  far->GetComponent<Collider>()->SyncTransform();
  Steps(1);
  EXPECT_EQ(CountLines("Far enter Saw"), 2u);
}

}  // namespace
}  // namespace tuft::testing_physics
