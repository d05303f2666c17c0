/*
 * Checks how a saw keeps its speed and heading, bounces off walls and other saws, and plays sounds
 * for what it hits. Each test places a saw built from a drone template and calls Init, which sets
 * the velocity that later steps and bounces work from. Some tests then run frames so the physics
 * world finds the contact, while others pass a handmade contact to OnCollisionEnter to fix the
 * normal exactly. The sound tests repeat this with a log capture and read the played names back
 * from the log.
 */
#include <cmath>

#include "FieldFixture.h"
#include "audio/SoundsController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "field/Saw.h"
#include "support/LoggingSounds.h"

namespace tuft::fieldtest {
namespace {

// The default direction has length 5, so normalising gives the round values 0.6 and 0.8. The
// template's speed gives way to the one passed to Init.
FieldData::DroneTemplate DroneData(Vector2 direction = {3, 4}) {
  FieldData::DroneTemplate data;
  data.type = UpgradeType::Drone3;
  data.radius = 0.45f;
  data.startDirection = direction;
  data.speed = 5;
  // The third mask joins both layers, so a wall hit matches the first and third entries and a saw
  // hit the second and third.
  data.sounds = {{FieldLayers::Mask(FieldLayers::kWalls), SoundType::SawCollisionWall},
                 {FieldLayers::Mask(FieldLayers::kSaw), SoundType::SawsCollisions},
                 {LayerMask(FieldLayers::Mask(FieldLayers::kWalls).value |
                            FieldLayers::Mask(FieldLayers::kSaw).value),
                  SoundType::BirdSound}};
  data.color = Color(0.8f, 0.8f, 0.8f);
  return data;
}

class SawTest : public FieldTest {
 protected:
  Saw* Drone(Vector3 position, Vector2 direction = {3, 4}) {
    Saw* saw = Instantiate(*FieldData::FieldTemplates::BuildDrone(DroneData(direction)));
    saw->transform().SetPosition(position);
    return saw;
  }
  GameObject* Wall(Vector3 center, Vector3 size) {
    GameObject* o = GameObject::Create("Wall");
    o->SetLayer(FieldLayers::Layer(FieldLayers::kWalls));
    o->transform().SetPosition(center);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  // A contact as the physics world reports it: the normal points from the other towards the saw.
  static Collision Contact(Collider* other, Vector3 normal) {
    Collision c;
    c.collider = other;
    c.contacts.push_back({Vector3::Zero(), normal, 0, nullptr, other});
    return c;
  }
  // Height must be exactly zero because it is dropped, while the length gets a tolerance for
  // rounding in the rescaling.
  static void ExpectPlanarAtSpeed(const Saw& saw, float speed) {
    EXPECT_EQ(saw.CurrentVelocity().y, 0.0f);
    EXPECT_NEAR(saw.CurrentVelocity().Magnitude(), speed, 1e-4f);
  }
  // Degrees from +x towards +z, between -180 and 180: (1, 0, 0) gives 0 and (-1, 0, 1) gives 135.
  static float Heading(Vector3 v) { return std::atan2(v.z, v.x) * kRad2Deg; }
};

TEST_F(SawTest, FirstInitAimsAlongTheNormalisedStartDirection) {
  Saw* saw = Drone({0, 0.45f, 0});
  saw->Init(2.0);
  EXPECT_FLOAT_EQ(saw->startDirection.x, 0.6f) << "normalised in place";
  EXPECT_FLOAT_EQ(saw->startDirection.y, 0.8f);
  // 0.6 x 2 = 1.2 along x and 0.8 x 2 = 1.6 along z: the direction's y becomes the field's z.
  EXPECT_FLOAT_EQ(saw->CurrentVelocity().x, 1.2f);
  EXPECT_FLOAT_EQ(saw->CurrentVelocity().z, 1.6f);
  EXPECT_EQ(saw->speed, 2.0f);
}

TEST_F(SawTest, LaterInitKeepsTheHeadingTheBodyHasNow) {
  Saw* saw = Drone({0, 0.45f, 0});
  saw->Init(2.0);
  Frames(1);
  saw->rb->SetVelocity({0, 3, -1});  // as an impact left it
  // The body's velocity loses its height, leaving (0, 0, -1), which is scaled to the new speed as
  // (0, 0, -4). The start direction plays no part this time.
  saw->Init(4.0);
  EXPECT_NEAR(saw->CurrentVelocity().x, 0, 1e-5f);
  EXPECT_NEAR(saw->CurrentVelocity().z, -4, 1e-5f);
  ExpectPlanarAtSpeed(*saw, 4);
}

TEST_F(SawTest, EveryStepRestoresTheKeptVelocity) {
  Saw* saw = Drone({0, 0.45f, 0});
  saw->Init(5.0);
  // This points the wrong way and upwards. Only if the kept (3, 0, 4) replaces it does half a
  // second end near (1.5, 2.0) at an unchanged height.
  saw->rb->SetVelocity({-9, 2, 0});
  Frames(4);  // half a second
  EXPECT_NEAR(saw->transform().Position().x, 1.5f, 0.11f);
  EXPECT_NEAR(saw->transform().Position().z, 2.0f, 0.11f);
  EXPECT_FLOAT_EQ(saw->transform().Position().y, 0.45f);
}

TEST_F(SawTest, WallReflectsTheHeading) {
  Wall({3, 0.5f, 0}, {1, 2, 20});
  Saw* saw = Drone({0, 0.45f, 0}, {1, 1});
  saw->Init(5.0);
  // Eight frames make one second. The saw moves about 3.54 a second along x and touches the wall's
  // face at 2.5 when its centre is near 2.05, after about 0.58 s.
  Frames(8);
  EXPECT_LT(saw->CurrentVelocity().x, 0) << "back from the wall";
  EXPECT_GT(saw->CurrentVelocity().z, 0) << "still going up the field";
  EXPECT_NEAR(Heading(saw->CurrentVelocity()), 135, 0.5);
  ExpectPlanarAtSpeed(*saw, 5);
  EXPECT_LT(saw->transform().Position().x, 2.55f) << "never through the wall";
}

TEST_F(SawTest, SawsBounceOffEachOther) {
  Saw* left = Drone({-2, 0.45f, 0}, {1, 0});
  // The 0.3 offset is less than the two radii together, 0.9, so the saws meet, but off centre. The
  // contact normal tilts by about 19 degrees, and each saw still leaves with its x direction
  // reversed.
  Saw* right = Drone({2, 0.45f, 0.3f}, {-1, 0});
  left->Init(3.0);
  right->Init(3.0);
  Frames(8);
  EXPECT_LT(left->CurrentVelocity().x, 0);
  EXPECT_GT(right->CurrentVelocity().x, 0);
  ExpectPlanarAtSpeed(*left, 3);
  ExpectPlanarAtSpeed(*right, 3);
}

// Straight into the surface, the normal turns by (r - 0.5) x 90 degrees about the vertical before
// the reflection, so the saw leaves within 90 degrees of straight back, never along its track.
TEST_F(SawTest, HeadOnHitLeavesOnATurnedTrack) {
  GameObject* wall = Wall({5, 0.5f, 0}, {1, 2, 20});
  Collider* wallCollider = wall->GetComponent<Collider>();
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Saw* saw = Drone({0, 0.45f, 0}, {1, 0});
    saw->Init(5.0);
    // Seeding comes after Init, right before the hit, so the bounce's first draw equals the
    // replay's. A draw of 0.75, for example, gives a turn of 22.5 degrees and a track 45 degrees
    // away from straight back.
    engine.Rng().Seed(seed);
    Random replay(seed);
    const float turn = (replay.Value() - 0.5f) * 90;
    saw->OnCollisionEnter(Contact(wallCollider, {-1, 0, 0}));
    const float heading = Heading(saw->CurrentVelocity());
    // Reflecting (1, 0, 0) off the turned normal leaves 2 x turn away from straight back.
    const float away = std::fabs(std::remainder(heading - 180, 360.0f));
    EXPECT_NEAR(away, 2 * std::fabs(turn), 1e-2) << "seed " << seed;
    EXPECT_GT(away, 0.01f);
    EXPECT_LE(away, 90.0f);
    ExpectPlanarAtSpeed(*saw, 5);
    // The next seed starts a saw at the same spot, so this one has to go first.
    Destroy(&saw->gameObject());
  }
}

TEST_F(SawTest, ObliqueHitReflectsWithoutRandomness) {
  GameObject* wall = Wall({5, 0.5f, 0}, {1, 2, 20});
  Saw* saw = Drone({0, 0.45f, 0}, {1, 1});
  saw->Init(2.0);
  saw->OnCollisionEnter(Contact(wall->GetComponent<Collider>(), {-1, 0, 0}));
  // Speed 2 at 45 degrees is √2 on each axis, and a normal along -x flips x alone. A random turn
  // would miss this tolerance.
  EXPECT_NEAR(saw->CurrentVelocity().x, -std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(saw->CurrentVelocity().z, std::sqrt(2.0f), 1e-5f);
}

// A normal with height (a slanted contact) still leaves a planar velocity of the saw's speed;
// one straight up or down has no planar reflection, and the heading stays.
TEST_F(SawTest, BounceStaysInThePlane) {
  GameObject* wall = Wall({5, 0.5f, 0}, {1, 2, 20});
  Collider* c = wall->GetComponent<Collider>();
  Saw* saw = Drone({0, 0.45f, 0}, {1, 0});
  saw->Init(3.0);
  // Reflecting off this normal gives the velocity a vertical part. Dropping that shortens it, so
  // it must be scaled back to 3.
  saw->OnCollisionEnter(Contact(c, Vector3(-1, 0.5f, 0.2f).Normalized()));
  ExpectPlanarAtSpeed(*saw, 3);
  const Vector3 before = saw->CurrentVelocity();
  saw->OnCollisionEnter(Contact(c, {0, 1, 0}));
  // Compared exactly with the heading left by the first bounce, since a vertical normal has no
  // planar part to reflect off.
  EXPECT_EQ(saw->CurrentVelocity(), before);
}

class SawSoundTest : public SawTest {
 protected:
  void SetUp() override {
    testing::CreateLoggingSounds("SoundsController", /*muted=*/false);
  }
  std::vector<std::string> Played() const {
    std::vector<std::string> played;
    for (const LogLine& line : capture.Lines()) {
      // Searching backwards from position 0 matches only at the start of the line. The prefix is
      // 15 characters long, so "Playing sound: BirdSound" yields "BirdSound".
      if (line.text.rfind("Playing sound: ", 0) == 0) played.push_back(line.text.substr(15));
    }
    return played;
  }
  LogCapture capture;
};

TEST_F(SawSoundTest, EveryEntryNamingTheOthersLayerPlaysInListOrder) {
  GameObject* wall = Wall({5, 0.5f, 0}, {1, 2, 20});
  Saw* saw = Drone({0, 0.45f, 0}, {1, 1});
  saw->Init(2.0);
  saw->OnCollisionEnter(Contact(wall->GetComponent<Collider>(), {-1, 0, 0}));
  EXPECT_THAT(Played(), ::testing::ElementsAre("SawCollisionWall", "BirdSound"));
}

TEST_F(SawSoundTest, ALayerNoEntryNamesPlaysNothing) {
  GameObject* post = GameObject::Create("Post");
  // Ground is in none of the three masks, so the hit finds no entry to play.
  post->SetLayer(FieldLayers::Layer(FieldLayers::kGround));
  auto* collider = post->AddComponent<BoxCollider>();
  Saw* saw = Drone({0, 0.45f, 0}, {1, 1});
  saw->Init(2.0);
  saw->OnCollisionEnter(Contact(collider, {-1, 0, 0}));
  EXPECT_TRUE(Played().empty());
}

TEST_F(SawSoundTest, ARealWallHitSoundsOnce) {
  Wall({3, 0.5f, 0}, {1, 2, 20});
  Saw* saw = Drone({0, 0.45f, 0}, {1, 0.2f});
  saw->Init(5.0);
  // The wall is reached after about 0.42 s of the second that runs. One hit gives two names, so a
  // contact reported twice would show up as four.
  Frames(8);
  EXPECT_THAT(Played(), ::testing::ElementsAre("SawCollisionWall", "BirdSound"));
}

}  // namespace
}  // namespace tuft::fieldtest
