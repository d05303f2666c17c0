// Gliders: sphere bodies without gravity or drag, with y and every turn frozen, which the world
// moves itself. They must meet walls and each other as bodies do, stay visible to the queries,
// and go back to Bullet when their settings stop fitting.
#include "PhysicsFixture.h"

namespace tuft::testing_physics {
namespace {

MATCHER_P2(Near, expected, tolerance, "") { return (arg - expected).Magnitude() <= tolerance; }

class GliderTest : public PhysicsTest {
 protected:
  GameObject* Glider(const std::string& name, Vector3 position, Vector3 velocity, int layer = 0) {
    GameObject* o = MovingSphere(name, position, 0.5f, velocity, false, layer);
    o->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionY |
                                                 RigidbodyConstraints::FreezeRotation);
    return o;
  }
  static std::vector<Collision>& Hits(GameObject* o) {
    return o->GetComponent<ContactRecorder>()->collisions;
  }
};

TEST_F(GliderTest, StopsAtAWallWithOneHitOnEachSide) {
  GameObject* wall = StaticBox("Wall", {2, 0, 0}, {1, 4, 4}, false);
  GameObject* glider = Glider("Glider", {0, 0.25f, 0}, {5, 0, 1});
  Steps(30);

  ASSERT_EQ(Hits(glider).size(), 1u);
  ASSERT_EQ(Hits(wall).size(), 1u);
  EXPECT_THAT(Hits(glider)[0].GetContact(0).normal, Near(Vector3(-1, 0, 0), 1e-4f));
  EXPECT_THAT(Hits(wall)[0].GetContact(0).normal, Near(Vector3(1, 0, 0), 1e-4f));
  EXPECT_EQ(Hits(wall)[0].rigidbody, glider->GetComponent<Rigidbody>());
  EXPECT_THAT(Hits(glider)[0].relativeVelocity, Near(Vector3(5, 0, 1), 1e-4f));
  // Against the face, never into it; what pointed into the wall is gone, the rest stays.
  const Vector3 at = glider->transform().Position();
  EXPECT_NEAR(at.x, 1.0f, 1e-4f);
  EXPECT_EQ(at.y, 0.25f);
  EXPECT_NEAR(at.z, 30 * kStep * 1.0f, 1e-3f);
  EXPECT_THAT(glider->GetComponent<Rigidbody>()->Velocity(), Near(Vector3(0, 0, 1), 1e-4f));

  // The queries see it where it went, and only there.
  Collider* self = glider->GetComponent<Collider>();
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast(Ray({at.x, 5, at.z}, {0, -1, 0}), 10, LayerMask::Of(0), hit));
  EXPECT_EQ(hit.collider, self);
  EXPECT_NEAR(hit.distance, 5 - at.y - 0.5f, 1e-3f);
  EXPECT_FALSE(world.Raycast(Ray({0, 5, 0}, {0, -1, 0}), 10, LayerMask::Of(0), hit));
  EXPECT_THAT(world.OverlapSphere(at + Vector3(0, 0, 0.7f), 0.3f, LayerMask::Of(0)),
              ::testing::ElementsAre(self));
  EXPECT_TRUE(world.OverlapSphere(at + Vector3(0, 0, 0.9f), 0.3f, LayerMask::Of(0)).empty());
  const auto swept = world.SphereCastAll({at.x, 0.25f, -3}, 0.1f, {0, 0, 1}, 10, LayerMask::Of(0));
  ASSERT_EQ(swept.size(), 1u);
  EXPECT_EQ(swept[0].collider, self);
  EXPECT_NEAR(swept[0].distance, 3 + at.z - 0.6f, 1e-3f);
  EXPECT_TRUE(world.SphereCastAll({at.x, 0.25f, -3}, 0.1f, {0, 0, 1}, 10, LayerMask::Of(1)).empty());
}

TEST_F(GliderTest, TwoGlidersMeetOnceAndStopEachOther) {
  GameObject* left = Glider("Left", {0, 0, 0}, {2, 0, 0});
  GameObject* right = Glider("Right", {3, 0, 0}, {-2, 0, 0});
  Steps(40);
  ASSERT_EQ(Hits(left).size(), 1u);
  ASSERT_EQ(Hits(right).size(), 1u);
  EXPECT_THAT(Hits(left)[0].GetContact(0).normal, Near(Vector3(-1, 0, 0), 1e-4f));
  EXPECT_THAT(Hits(right)[0].GetContact(0).normal, Near(Vector3(1, 0, 0), 1e-4f));
  EXPECT_THAT(Hits(left)[0].relativeVelocity, Near(Vector3(4, 0, 0), 1e-4f));
  // Equal masses: both give way alike and what they closed with is gone.
  const float gap = right->transform().Position().x - left->transform().Position().x;
  EXPECT_NEAR(gap, 1.0f, 1e-4f);
  EXPECT_NEAR(left->transform().Position().x + right->transform().Position().x, 3.0f, 1e-4f);
  EXPECT_THAT(left->GetComponent<Rigidbody>()->Velocity(), Near(Vector3(), 1e-4f));
}

TEST_F(GliderTest, LayersThatIgnoreEachOtherPassThrough) {
  Layers::IgnoreLayerCollision(kSaw, kGround, true);
  StaticBox("Wall", {2, 0, 0}, {1, 4, 4}, false, kGround);
  GameObject* glider = Glider("Glider", {0, 0, 0}, {5, 0, 0}, kSaw);
  Steps(30);
  EXPECT_TRUE(journal.empty());
  EXPECT_NEAR(glider->transform().Position().x, 30 * kStep * 5, 1e-3f);
}

// Gliders of different layers move in one walk, each by its own layer's mask, and a change of
// the matrix between steps reaches the next one.
TEST_F(GliderTest, EachGliderMeetsWhatItsLayerAllowsAsTheMatrixNowStands) {
  Layers::IgnoreLayerCollision(kSaw, kGround, true);
  StaticBox("Wall", {2, 0, 5}, {1, 4, 30}, false, kGround);
  StaticBox("Far wall", {6, 0, 5}, {1, 4, 30}, false, kGround);
  GameObject* saw = Glider("Saw", {0, 0, 0}, {5, 0, 0}, kSaw);
  GameObject* plain = Glider("Plain", {0, 0, 10}, {5, 0, 0});
  GameObject* second = Glider("Second saw", {0, 0, 14}, {5, 0, 0}, kSaw);
  Steps(34);
  EXPECT_NEAR(plain->transform().Position().x, 1.0f, 1e-4f);  // stopped at the wall
  EXPECT_NEAR(saw->transform().Position().x, 34 * kStep * 5, 1e-3f);
  EXPECT_NEAR(second->transform().Position().x, 34 * kStep * 5, 1e-3f);

  Layers::IgnoreLayerCollision(kSaw, kGround, false);
  Steps(40);
  EXPECT_NEAR(saw->transform().Position().x, 5.0f, 1e-4f);  // at the far wall now
  EXPECT_NEAR(second->transform().Position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(plain->transform().Position().x, 1.0f, 1e-4f);
}

TEST_F(GliderTest, TurningGravityOnHandsTheBodyBackToBullet) {
  GameObject* glider = Glider("Glider", {0, 2, 0}, {1, 0, 0});
  Steps(5);
  auto* body = glider->GetComponent<Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  body->SetUseGravity(true);
  Steps(10);
  EXPECT_LT(glider->transform().Position().y, 1.9f);
  EXPECT_NEAR(glider->transform().Position().x, 15 * kStep, 1e-3f);
}

// The world keeps a glider's motion between steps; whatever reaches it from outside (a velocity,
// a force, an impulse, a move by game code, a hand-over to Bullet) must act on that motion, not
// on the one it started with.
TEST_F(GliderTest, OutsideChangesActOnTheMotionItHasNow) {
  GameObject* glider = Glider("Glider", {0, 0, 0}, {2, 0, 0});
  auto* body = glider->GetComponent<Rigidbody>();
  Steps(3);
  body->SetVelocity({1, 0, 0});
  body->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  EXPECT_THAT(body->Velocity(), Near(Vector3(1, 0, 2), 1e-6f));
  body->AddForce({0, 0, 1 / kStep}, ForceMode::Acceleration);  // 1 more over one step
  const Vector3 from = glider->transform().Position();
  Steps(1);
  EXPECT_THAT(body->Velocity(), Near(Vector3(1, 0, 3), 1e-4f));
  EXPECT_THAT(glider->transform().Position(), Near(from + Vector3(1, 0, 3) * kStep, 1e-5f));
  // The force was for one step only.
  Steps(1);
  EXPECT_THAT(body->Velocity(), Near(Vector3(1, 0, 3), 1e-4f));

  // Moved and turned by game code, it goes on from there, turned as it was set.
  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  glider->transform().SetPosition({10, 0, 10});
  glider->transform().SetRotation(turn);
  Steps(1);
  EXPECT_THAT(glider->transform().Position(), Near(Vector3(10, 0, 10) + Vector3(1, 0, 3) * kStep,
                                                   1e-5f));
  EXPECT_NEAR(std::abs(Quaternion::Dot(glider->transform().Rotation(), turn)), 1.0f, 1e-5f);
}

TEST_F(GliderTest, HandsTheMotionAWallLeftItToBullet) {
  StaticBox("Wall", {2, 0, 0}, {1, 4, 4}, false);
  GameObject* glider = Glider("Glider", {0, 0, 0}, {5, 0, 1});
  Steps(30);  // against the wall: only the sideways part is left
  auto* body = glider->GetComponent<Rigidbody>();
  // Off and on again, it keeps that motion.
  body->SetEnabled(false);
  body->SetEnabled(true);
  EXPECT_THAT(body->Velocity(), Near(Vector3(0, 0, 1), 1e-4f));
  const Vector3 at = glider->transform().Position();
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  body->SetUseGravity(true);
  EXPECT_THAT(body->Velocity(), Near(Vector3(0, 0, 1), 1e-4f));
  Steps(1);
  EXPECT_NEAR(glider->transform().Position().x, at.x, 1e-3f);
  EXPECT_NEAR(glider->transform().Position().z, at.z + kStep, 1e-3f);
}

// A body that misses one condition of a glider is Bullet's, which slides it along a wall it meets
// at an angle with friction, or bounces it back; a glider would keep the sideways motion whole.
struct NotAGlider {
  const char* name;
  std::function<void(Collider&)> change;  // made on both sides: Bullet multiplies them
};

class BulletKeeps : public GliderTest, public ::testing::WithParamInterface<NotAGlider> {};

TEST_P(BulletKeeps, BodiesThatAreNoGliders) {
  GameObject* wall = StaticBox("Wall", {2, 0, 0}, {1, 4, 4}, false);
  GameObject* ball = Glider("Ball", {0, 0, 0}, {5, 0, 5});
  GetParam().change(*wall->GetComponent<Collider>());
  GetParam().change(*ball->GetComponent<Collider>());
  Steps(30);
  const Vector3 v = ball->GetComponent<Rigidbody>()->Velocity();
  EXPECT_FALSE(std::abs(v.x) < 1e-3f && std::abs(v.z - 5) < 1e-3f) << v.x << ", " << v.z;
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, BulletKeeps,
    ::testing::Values(
        NotAGlider{"Friction", [](Collider& c) { c.SetFriction(1); }},
        NotAGlider{"Bounciness", [](Collider& c) { c.SetBounciness(1); }}),
    [](const ::testing::TestParamInfo<NotAGlider>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tuft::testing_physics
