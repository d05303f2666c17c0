/*
 * Follows colliders and bodies through their life in the world: they join when enabled, leave when
 * disabled or destroyed or when the world itself goes, and are rebuilt when some settings change.
 * The outcome is read from the collider count, from tiny overlap queries and from the journal,
 * where each recorder writes what it heard. Destroy waits for the end of the frame, so tests that
 * use it run engine.Frame before they look, while DestroyImmediate and disabling act at once.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace tuft::testing_physics {
namespace {

TEST_F(PhysicsTest, DestroyedColliderGivesNoCallbacks) {
  GameObject* doomed = StaticBox("Doomed", {1, 0, 0}, {1, 1, 1}, true);
  StaticBox("Kept", {1, 0, 3}, {1, 1, 1}, true);
  ASSERT_EQ(world.ColliderCount(), 2u);
  Destroy(doomed);
  engine.Frame(kStep);  // destruction happens at the end of the frame
  EXPECT_EQ(world.ColliderCount(), 1u);
  // The two saws run side by side, 3 apart, each toward its own box. Their edge starts at 0.4 and
  // the boxes begin at 0.5, so the first would surely have entered Doomed if it were still there.
  MovingSphere("Saw", {0, 0, 0}, 0.4f, {5, 0, 0});
  MovingSphere("Saw2", {0, 0, 3}, 0.4f, {5, 0, 0});
  Steps(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"Kept enter Saw2", "Saw2 enter Kept"}));
}

// A registration kept by someone else syncs its collider while it lasts, and turns inert (no
// access to the collider) once the collider is rebuilt, disabled or destroyed.
TEST_F(PhysicsTest, AKeptRegistrationSyncsOnlyWhileItLasts) {
  GameObject* blade = StaticBox("Blade", {0, 0, 0}, {1, 1, 1}, true);
  auto* box = blade->GetComponent<BoxCollider>();
  // A sphere this small acts as a point, so it tells whether the box covers that place now.
  const auto reaches = [&](Vector3 p) {
    return world.OverlapSphere(p, 0.01f, LayerMask::Everything(), QueryTriggerInteraction::Collide)
               .size() == 1;
  };
  // Taken before the move, to show that a sync reads the transform as it stands at that moment and
  // not as it was when the registration was handed out.
  Collider::Registration kept = box->CurrentRegistration();
  blade->transform().SetPosition({0, -5, 0});
  EXPECT_TRUE(Collider::SyncRegistered(kept));
  EXPECT_TRUE(reaches({0, -5, 0}));
  EXPECT_FALSE(reaches({0, 0, 0}));

  box->SetEnabled(false);
  EXPECT_FALSE(Collider::SyncRegistered(kept));
  box->SetEnabled(true);
  EXPECT_FALSE(Collider::SyncRegistered(kept)) << "enabled again is registered anew";
  kept = box->CurrentRegistration();
  EXPECT_TRUE(Collider::SyncRegistered(kept));

  Destroy(blade);
  engine.Frame(kStep);
  EXPECT_FALSE(Collider::SyncRegistered(kept));
  EXPECT_FALSE(Collider::SyncRegistered({})) << "an empty registration names nothing";
}

// A kept registration of a static trigger takes a short way for plain moves; a turn, a new
// scale or a new layer between two syncs must still reach the world.
TEST_F(PhysicsTest, AKeptRegistrationCarriesTurnsScalesAndLayersToo) {
  // Leaves grass meeting the saw layer alone, and the next call parts the saw from the effects
  // layer. Whether the saw is entered at the end thus tells which layer the world took the blade
  // to be on.
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    if (layer != kSaw) Layers::IgnoreLayerCollision(kGrass, layer);
  }
  Layers::IgnoreLayerCollision(kSaw, kEffects);
  // Long in x (2 each way) and thin in z (0.1 each way), so a quarter turn shows: the covered
  // point moves from x = 1.5 to z = 1.5.
  GameObject* blade = StaticBox("Blade", {0, 0, 0}, {4, 1, 0.2f}, true, kGrass);
  auto* box = blade->GetComponent<BoxCollider>();
  const auto reaches = [&](Vector3 p) {
    return world.OverlapSphere(p, 0.01f, LayerMask::Everything(), QueryTriggerInteraction::Collide)
               .size() == 1;
  };
  const Collider::Registration kept = box->CurrentRegistration();

  blade->transform().SetPosition({0, 2, 0});
  ASSERT_TRUE(Collider::SyncRegistered(kept));
  EXPECT_TRUE(reaches({1.5f, 2, 0}));

  blade->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  ASSERT_TRUE(Collider::SyncRegistered(kept));
  EXPECT_TRUE(reaches({0, 2, 1.5f}));
  EXPECT_FALSE(reaches({1.5f, 2, 0}));

  // The half length grows from 2 to 3 and, after the turn, lies along z. The point at 2.5 is
  // covered only if the new scale arrived.
  blade->transform().SetLocalScale({1.5f, 1, 1});
  Collider::SyncRegistered(kept);
  EXPECT_TRUE(reaches({0, 2, 2.5f}));

  // Layers of static triggers are read when pairs are judged: a move after the change keeps it.
  blade->SetLayer(kEffects);
  box->SyncTransform();
  blade->transform().SetPosition({0, 0, 0});
  // Asks for the current registration instead of using the kept one, which would be inert if the
  // changes above had rebuilt the collider.
  Collider::SyncRegistered(box->CurrentRegistration());
  MovingSphere("Saw", {0, 0, 0}, 0.3f, {}, false, kSaw);
  Steps(2);
  EXPECT_TRUE(journal.empty());
  // No sync follows: the saw has been inside all along, and the next step judges the pair by the
  // new layer.
  blade->SetLayer(kGrass);
  Steps(1);
  EXPECT_EQ(CountLines("Blade enter Saw"), 1u);
}

TEST_F(PhysicsTest, DisabledColliderIsGoneAndReenablingWhileInsideEntersAgain) {
  GameObject* blade = StaticBox("Blade", {0, 0, 0}, {1, 1, 1}, true);
  // The saw never moves, so a second or third enter can only come from the blade being registered
  // again.
  MovingSphere("Saw", {0, 0, 0}, 0.4f, {});
  Steps(1);
  ASSERT_EQ(CountLines("Blade enter Saw"), 1u);
  auto* box = blade->GetComponent<BoxCollider>();
  box->SetEnabled(false);
  EXPECT_FALSE(box->IsRegistered());
  EXPECT_TRUE(world
                  .OverlapSphere({0, 0, 0}, 0.1f, LayerMask::Everything(),
                                 QueryTriggerInteraction::Collide)
                  .size() == 1);  // the saw only
  // Steps without the blade let the world forget the pair, so that the return counts as a new
  // entry.
  Steps(2);
  box->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(CountLines("Blade enter Saw"), 2u);
  blade->SetActive(false);
  Steps(1);
  blade->SetActive(true);
  Steps(1);
  EXPECT_EQ(CountLines("Blade enter Saw"), 3u);
}

TEST_F(PhysicsTest, CallbacksMayDestroyOrDeactivateObjectsSafely) {
  // The saw appears inside three blades at once; the first blade to hear of it destroys the saw,
  // the second deactivates the third blade.
  GameObject* b0 = StaticBox("B0", {0, 0, 0}, {1, 1, 1}, true);
  // B0 covers x -0.5 to 0.5, B1 0 to 1 and B2 -0.25 to 0.75, so a saw of radius 0.3 at x = 0.25
  // touches all three in the same step.
  GameObject* b1 = StaticBox("B1", {0.5f, 0, 0}, {1, 1, 1}, true);
  GameObject* b2 = StaticBox("B2", {0.25f, 0, 0.3f}, {1, 1, 1}, true);
  // Destroys both sides of the pair while it is being delivered. The objects last until the frame
  // ends, which is why B1 can still be told about the saw.
  b0->GetComponent<ContactRecorder>()->onTrigger = [](ContactRecorder& self, Collider& other) {
    Destroy(&other.gameObject());
    Destroy(&self.gameObject());
  };
  // Switching off acts at once, unlike Destroy, so B2 is out before its own pair comes up.
  b1->GetComponent<ContactRecorder>()->onTrigger = [b2](ContactRecorder&, Collider&) {
    b2->SetActive(false);
  };
  MovingSphere("Saw", {0.25f, 0, 0}, 0.3f, {});
  engine.Frame(kStep);
  // Pairs go in registration order: B0 hears first; the saw, being destroyed, hears nothing; B1
  // still hears of it; B2 was switched off before its turn.
  EXPECT_EQ(journal, (std::vector<std::string>{"B0 enter Saw", "B1 enter Saw"}));
  EXPECT_FALSE(b2->GetComponent<Collider>()->IsRegistered());
  EXPECT_EQ(world.ColliderCount(), 1u);  // B1: the saw and B0 are gone, B2 is inactive
  // One more frame shows that nothing was put off: neither the saw nor B2 is heard of later.
  engine.Frame(kStep);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(PhysicsTest, TemplatesStayOutAndEveryCloneRegistersWithItsOwnBody) {
  GameObject* prefab = GameObject::CreateTemplate("Saw");
  prefab->AddComponent<SphereCollider>()->SetRadius(0.6f);
  auto* body = prefab->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({5, 0, 0});
  EXPECT_EQ(world.ColliderCount(), 0u);

  GameObject* a = Instantiate(*prefab);
  GameObject* b = Instantiate(*prefab);
  // Has to come before the first step: both clones start in the same place, and their solid
  // spheres would push each other off course.
  b->transform().SetPosition({0, 0, 5});
  EXPECT_EQ(world.ColliderCount(), 2u);
  EXPECT_TRUE(a->GetComponent<Rigidbody>()->IsSimulated());
  Steps(10);
  // Ten steps of 0.02 at speed 5 make 1 unit, so each clone took over the velocity set on the
  // template.
  EXPECT_NEAR(a->transform().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b->transform().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b->transform().Position().z, 5.0f, 1e-4f);
  EXPECT_FALSE(prefab->GetComponent<Collider>()->IsRegistered());
}

TEST_F(PhysicsTest, RigidbodyAddedLaterMakesItsColliderMoveAndRemovingItLeavesItStatic) {
  GameObject* o = Make("Crate", {0, 5, 0});
  o->AddComponent<BoxCollider>();
  Steps(5);
  EXPECT_EQ(o->transform().Position().y, 5.0f);
  auto* body = o->AddComponent<Rigidbody>();
  EXPECT_TRUE(body->IsSimulated());
  Steps(25);
  float fallen = o->transform().Position().y;
  EXPECT_LT(fallen, 4.0f);  // half a second of gravity: about 1.2 units
  // Takes the body away without waiting for a frame, leaving the collider to be registered again
  // as a static one at the height it had reached.
  DestroyImmediate(body);
  EXPECT_TRUE(o->GetComponent<Collider>()->IsRegistered());
  Steps(10);
  EXPECT_EQ(o->transform().Position().y, fallen);
  RaycastHit hit;
  EXPECT_TRUE(world.Raycast(Ray({0, 10, 0}, {0, -1, 0}), 20, LayerMask::Everything(), hit));
  // The ray meets the top of the box, half a unit above its centre, so the static collider stands
  // where the body stopped and not where it began.
  EXPECT_NEAR(hit.point.y, fallen + 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, ConstraintsGravityAndVelocitiesSurviveSettingChanges) {
  GameObject* o = Make("Puck", {0, 1, 0});
  o->AddComponent<SphereCollider>();
  auto* body = o->AddComponent<Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                       RigidbodyConstraints::FreezeRotation);
  body->SetVelocity({1, 3, 0});
  EXPECT_EQ(body->Velocity(), Vector3(1, 0, 0));  // a frozen axis keeps no velocity
  // Fifty steps of 0.02 are one second, so speed 1 takes x from 0 to 1 here and on to 2 in the
  // second run below.
  Steps(50);
  EXPECT_NEAR(o->transform().Position().y, 1.0f, 1e-5f);  // gravity cannot move a frozen axis
  EXPECT_NEAR(o->transform().Position().x, 1.0f, 1e-4f);

  o->GetComponent<Collider>()->SetIsTrigger(true);  // rebuilds the body
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
  body->SetConstraints(RigidbodyConstraints::None);
  // Must be off before the next step, because y is free from here on. Staying at 1 also shows that
  // the 3 once asked for on y was dropped and not kept for later.
  body->SetUseGravity(false);
  Steps(50);
  EXPECT_NEAR(o->transform().Position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(o->transform().Position().x, 2.0f, 1e-4f);
  body->SetMass(3);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
  // An impulse is divided by the mass: 3 / 3 adds 1 to the speed of 1. With the old mass of 1 the
  // result would be 4.
  body->AddForce({3, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, MovingABodysTransformTeleportsIt) {
  GameObject* o = MovingSphere("Saw", {0, 0, 0}, 0.5f, {5, 0, 0});
  Steps(2);
  o->transform().SetPosition({10, 0, 10});
  Steps(1);
  // The step after the move adds 5 * 0.02 = 0.1 from the new place, so the teleport keeps the
  // velocity and nothing pulls the body back.
  EXPECT_NEAR(o->transform().Position().x, 10.1f, 1e-4f);
  EXPECT_NEAR(o->transform().Position().z, 10.0f, 1e-4f);
}

TEST_F(PhysicsTest, OnlyTheFirstColliderOfABodyIsSimulated) {
  LogCapture log;
  GameObject* o = Make("Twin", {0, 0, 0});
  o->AddComponent<SphereCollider>();
  o->AddComponent<Rigidbody>();
  auto* second = o->AddComponent<BoxCollider>();
  EXPECT_FALSE(second->IsRegistered());
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning,
                   "'Twin' has a Rigidbody and more than one collider: only the first one is "
                   "simulated; give the others their own objects."));
  EXPECT_EQ(world.ColliderCount(), 1u);
}

// Builds its own engine because the fixture's world exists before any collider and lasts as long
// as the test; here the sphere comes first and outlives the world.
TEST(PhysicsWorldLifetime, RegistersEarlierCollidersAndDetachesWhenDestroyedFirst) {
  Engine engine;
  GameObject* o = GameObject::Create("Early");
  auto* sphere = o->AddComponent<SphereCollider>();
  EXPECT_FALSE(sphere->IsRegistered());
  {
    // Its constructor takes in colliders that already exist, and leaving this scope destroys it
    // while the engine and the sphere live on.
    PhysicsWorld world(engine);
    EXPECT_EQ(engine.Physics(), &world);
    EXPECT_TRUE(sphere->IsRegistered());
    EXPECT_EQ(world.ColliderCount(), 1u);
  }
  EXPECT_EQ(engine.Physics(), nullptr);
  EXPECT_FALSE(sphere->IsRegistered());
  Destroy(o);
  engine.Frame(0.02f);  // no world left: the collider's OnDisable finds nothing to leave
}

TEST_F(PhysicsTest, BadValuesAreRefusedWithAClearLine) {
  LogCapture log;
  GameObject* o = Make("Odd", {0, 0, 0});
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->SetRadius(-1);
  EXPECT_EQ(sphere->Radius(), 0.5f);
  auto* body = o->AddComponent<Rigidbody>();
  body->SetMass(0);
  EXPECT_EQ(body->Mass(), 1.0f);
  world.Step(0);
  EXPECT_EQ(world.StepCount(), 0);
  // One line for each refusal, the radius, the mass and the step, so the accepted calls in between
  // logged nothing.
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "SphereCollider on 'Odd': the radius must not be negative; it stays 0.5."));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Rigidbody on 'Odd': the mass must be positive; it stays 1."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PhysicsWorld: a step needs a positive time, got 0."));
}

}  // namespace
}  // namespace tuft::testing_physics
