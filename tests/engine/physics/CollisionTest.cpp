/*
 * Runs bodies against walls, grounds and each other and checks what the collision hooks report.
 * The tests step the world, then read the collisions kept by the ContactRecorder on each object,
 * or the journal of contact lines. Both sides of a contact are checked, since normal and relative
 * velocity are given from the receiver's view. The last test closes the loop: a component steers
 * its body by the normals it receives over twenty seconds of frames.
 */
#include <cmath>

#include "engine/core/Fields.h"
#include "PhysicsFixture.h"
#include "engine/core/Random.h"

namespace tuft::testing_physics {
namespace {

// Compares by the length of the difference, so the tolerance is a distance and not a limit per
// axis.
MATCHER_P2(Near, expected, tolerance, "") { return (arg - expected).Magnitude() <= tolerance; }

TEST_F(PhysicsTest, CollisionNormalsPointFromTheOtherColliderTowardsTheReceiver) {
  GameObject* wall = StaticBox("Wall", {2, 0, 0}, {1, 4, 4}, false);
  GameObject* ball = MovingSphere("Ball", {0, 0, 0}, 0.5f, {5, 0, 0});
  Steps(30);  // hits the wall's face at x = 1.5 and stays against it

  auto& ballHits = ball->GetComponent<ContactRecorder>()->collisions;
  auto& wallHits = wall->GetComponent<ContactRecorder>()->collisions;
  // One entry although the ball stays against the wall: lasting contact must not be reported as
  // new. The assert also guards the indexing below.
  ASSERT_EQ(ballHits.size(), 1u);
  ASSERT_EQ(wallHits.size(), 1u);
  ASSERT_GE(ballHits[0].ContactCount(), 1u);
  EXPECT_THAT(ballHits[0].GetContact(0).normal, Near(Vector3(-1, 0, 0), 1e-3f));
  EXPECT_THAT(wallHits[0].GetContact(0).normal, Near(Vector3(1, 0, 0), 1e-3f));
  EXPECT_THAT(ballHits[0].GetContact(0).point, Near(Vector3(1.5f, 0, 0), 0.15f));
  EXPECT_EQ(ballHits[0].collider, wall->GetComponent<Collider>());
  // The wall has a collider but no Rigidbody, so the ball is told null.
  EXPECT_EQ(ballHits[0].rigidbody, nullptr);
  EXPECT_EQ(wallHits[0].rigidbody, ball->GetComponent<Rigidbody>());
  // The receiver's velocity minus the other's: 5 - 0 for the ball, 0 - 5 for the wall.
  EXPECT_THAT(ballHits[0].relativeVelocity, Near(Vector3(5, 0, 0), 1e-3f));
  EXPECT_THAT(wallHits[0].relativeVelocity, Near(Vector3(-5, 0, 0), 1e-3f));
  // No restitution: the ball stops at the face.
  EXPECT_NEAR(ball->transform().Position().x, 1.0f, 0.05f);
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, TwoBodiesEachSeeTheNormalPointingAtThemselves) {
  GameObject* left = MovingSphere("Left", {0, 0, 0}, 0.5f, {2, 0, 0});
  GameObject* right = MovingSphere("Right", {3, 0, 0}, 0.5f, {-2, 0, 0});
  // The surfaces start 3 - 0.5 - 0.5 = 2 apart and close at 4 units a second, so they meet after
  // half a second, at x = 1.5.
  Steps(40);
  auto& l = left->GetComponent<ContactRecorder>()->collisions;
  auto& r = right->GetComponent<ContactRecorder>()->collisions;
  ASSERT_EQ(l.size(), 1u);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_THAT(l[0].GetContact(0).normal, Near(Vector3(-1, 0, 0), 1e-3f));
  EXPECT_THAT(r[0].GetContact(0).normal, Near(Vector3(1, 0, 0), 1e-3f));
  // 2 - (-2) = 4, by the same rule of receiver minus other.
  EXPECT_THAT(l[0].relativeVelocity, Near(Vector3(4, 0, 0), 1e-3f));
}

struct GroundCase {
  const char* name;
  bool plane;
};

// Joins the physics fixture with the parameter interface, which supplies GetParam.
class FallingBall : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(FallingBall, LandsOnceWithAnUpwardNormalAndRests) {
  GameObject* ground = Make("Ground", {0, 0, 0}, kGround);
  if (GetParam().plane) {
    ground->AddComponent<PlaneCollider>();
  } else {
    // Half of the 0.1 thickness below zero puts the top face at y = 0, level with the plane, so
    // both cases share the same expectations.
    ground->transform().SetPosition({0, -0.05f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({100, 0.1f, 100});
  }
  GameObject* ball = Make("Ball", {0, 2, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  ball->AddComponent<Rigidbody>();
  Steps(150);
  auto& hits = ball->GetComponent<ContactRecorder>()->collisions;
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_THAT(hits[0].GetContact(0).normal, Near(Vector3(0, 1, 0), 1e-3f));
  EXPECT_LT(hits[0].relativeVelocity.y, -5.0f);  // falling about 6 units/s on impact
  // The ball rests with its centre one radius above the ground.
  EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02f);
  // The ground's side is told once as well, with no second hit while the ball settles.
  EXPECT_EQ(CountLines("Ground hit Ball"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Grounds, FallingBall,
                         ::testing::Values(GroundCase{"Plane", true}, GroundCase{"ThinBox", false}),
                         [](const ::testing::TestParamInfo<GroundCase>& p) {
                           // Becomes part of the test's name, for which GoogleTest accepts letters
                           // and digits, so a case name must have no spaces.
                           return std::string(p.param.name);
                         });

TEST_F(PhysicsTest, KinematicBodiesAgainstStaticCollidersRaiseNoCollisions) {
  StaticBox("Wall", {2, 0, 0}, {1, 1, 1}, false);
  GameObject* mover = Make("Mover", {0, 0, 0});
  mover->AddComponent<SphereCollider>();
  mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
  for (int i = 1; i <= 30; ++i) {
    // Reaches x = 3, so the centre passes right through the wall, which spans 1.5 to 2.5; the
    // overlap is certain and still must not be reported.
    mover->transform().SetPosition({0.1f * float(i), 0, 0});
    Steps(1);
  }
  EXPECT_TRUE(journal.empty());
}

// A saw as the game makes one: its velocity is rewritten every fixed step and reflected off the
// contact normal, so it keeps its speed, stays in the plane and never leaves the walled field.
class BouncingSaw : public Component {
  TUFT_COMPONENT(BouncingSaw)
 public:
  BouncingSaw() { UseFrameHooks(kFixedUpdate); }
  Vector3 velocity{5, 0, 0};
  int bounces = 0;
  // Replaces whatever the contact did to the body's velocity, so the direction kept here decides
  // the path.
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
  void OnCollisionEnter(const Collision& collision) override {
    Vector3 n = collision.GetContact(0).normal;
    Vector3 d = velocity.Normalized();
    // Skips a contact the saw is already leaving; reflecting again would send it back into the
    // wall. Moving along (0.6, 0, 0.8) into a normal of (-1, 0, 0) gives -0.6 and reflects to
    // (-0.6, 0, 0.8). The same normal then gives 0.6 and is ignored.
    if (Vector3::Dot(d, n) >= 0) return;
    Vector3 r = Vector3::Reflect(d, n);
    // Cleared before normalising, so a normal tilted in y costs no speed: the result is scaled
    // back to 5 within the plane.
    r.y = 0;
    velocity = r.Normalized() * 5.0f;
    ++bounces;
  }
};

TUFT_FIELDS(BouncingSaw, Component) {}

TEST_F(PhysicsTest, ReflectedSawKeepsItsSpeedInsideItsWalls) {
  const float n = 6;
  // The inner faces lie at -0.5 and n - 0.5 = 5.5 on both axes. The length of n + 2 makes
  // neighbouring walls overlap at the corners, leaving no gap.
  StaticBox("WallW", {-1, 0, n / 2 - 0.5f}, {1, 2, n + 2}, false, kGround);
  StaticBox("WallE", {n, 0, n / 2 - 0.5f}, {1, 2, n + 2}, false, kGround);
  StaticBox("WallS", {n / 2 - 0.5f, 0, -1}, {n + 2, 2, 1}, false, kGround);
  StaticBox("WallN", {n / 2 - 0.5f, 0, n}, {n + 2, 2, 1}, false, kGround);
  GameObject* saw = MovingSphere("Saw", {2, 0, 2.5f}, 0.6f, {}, false, kSaw);
  auto* logic = saw->AddComponent<BouncingSaw>();
  // Length 5, the speed that a bounce restores.
  logic->velocity = Vector3(3, 0, 4);

  for (int frame = 0; frame < 60 * 20; ++frame) {
    engine.Frame(1.0f / 60.0f);
    Vector3 p = saw->transform().Position();
    // With radius 0.6 the centre should turn at about 0.1 and 4.9, so the limits of 0 and 5 leave
    // 0.1 for sinking into a wall.
    ASSERT_GT(p.x, -0.5f + 0.5f) << "frame " << frame;
    ASSERT_LT(p.x, n - 0.5f - 0.5f) << "frame " << frame;
    ASSERT_GT(p.z, -0.5f + 0.5f) << "frame " << frame;
    ASSERT_LT(p.z, n - 0.5f - 0.5f) << "frame " << frame;
    ASSERT_NEAR(p.y, 0.0f, 1e-4f);
  }
  // 1200 frames of 1/60 make 20 seconds, or 1000 steps of 0.02, so some frames run no step at all.
  EXPECT_EQ(world.StepCount(), 1000);
  EXPECT_GT(logic->bounces, 15);  // 100 units of travel in a 5-unit box
  EXPECT_NEAR(logic->velocity.Magnitude(), 5.0f, 1e-4f);
  EXPECT_NEAR(logic->velocity.y, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace tuft::testing_physics
