/*
 * Runs bonus pickups and their effects through a headless engine with real physics steps. A
 * controller holds kinds of pickup, each with a required stage and a random delay; Trigger drops
 * one that is due, and a tap on the pickup replaces it with its effect, whose colliders grow over
 * time. The fixture builds templates, controller and scene in code, and the tests move time on by
 * whole frames of 1/50 s, so waits are frame counts: 50 frames are one second. Layer names and the
 * fixed time step are global state, set before any scene object is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundsController.h"
#include "boosters/BigBangEffect.h"
#include "boosters/Bonus.h"
#include "boosters/BombEffect.h"
#include "boosters/BonusesController.h"
#include "boosters/CrossEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "support/LoggingSounds.h"

namespace tuft {
namespace {

constexpr int kGrassLayer = 8;
constexpr int kEffectsLayer = 9;
constexpr int kBonusLayer = 10;
constexpr int kGroundLayer = 11;
constexpr float kFrame = 1.0f / 50;  // one physics step a frame

// Counts what enters a static trigger, as a blade would be cut by it.
class Blade : public Component {
  TUFT_COMPONENT_WITHOUT_FIELDS(Blade)
 public:
  Blade() { UseFrameHooks(0); }
  int entered = 0;
  void OnTriggerEnter(Collider& other) override {
    // The layer check keeps colliders other than the effect's, such as the ground, out of the
    // count.
    if (other.gameObject().Layer() == kEffectsLayer) ++entered;
  }
};

// A headless engine with physics, the field's kind of layers, a camera straight down (1000 x 1000
// pixels, 50 pixels a world unit, the world origin at the screen's centre), a ground and a muted
// sound controller that logs what it is asked to play.
class BonusesTest : public ::testing::Test {
 protected:
  BonusesTest() {
    // Layer names are shared by the whole process, so they are cleared here and again in the
    // destructor to keep tests independent.
    Layers::Reset();
    Layers::SetLayerName(kGrassLayer, "Grass");
    Layers::SetLayerName(kEffectsLayer, "BusterEffects");
    Layers::SetLayerName(kBonusLayer, "Bonus");
    Layers::SetLayerName(kGroundLayer, "Ground");
    engine.SetScreenSize(1000, 1000);
    // The physics step equals the frame length, so a count of frames is also a count of physics
    // steps.
    Time::SetFixedDeltaTime(kFrame);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 20, 0});
    camera->transform().SetEulerAngles({90, 0, 0});
    // An orthographic size of 10 is half the view's height: 20 world units over 1000 pixels give
    // the 50 pixels a unit that the tap tests count on.
    camera->AddComponent<Camera>()->SetOrthographicSize(10);
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    ground->AddComponent<PlaneCollider>();
    testing::CreateLoggingSounds();
  }
  ~BonusesTest() override { Layers::Reset(); }

  // Builds a template, not a live effect; Show makes the copy that runs. The sphere starts at
  // almost no size and grows to a scale of 4 over effectTime, and its kinematic body lets the
  // effect move it without physics pushing it about.
  static BombEffect* BombTemplate(float effectTime) {
    GameObject* root = GameObject::CreateTemplate("BombEffect");
    auto* bomb = root->AddComponent<BombEffect>();
    GameObject* sphere = GameObject::Create("Sphere", root->transform());
    sphere->SetLayer(kEffectsLayer);
    sphere->AddComponent<SphereCollider>()->SetIsTrigger(true);
    sphere->AddComponent<Rigidbody>()->SetIsKinematic(true);
    sphere->transform().SetLocalScale({1e-3f, 1e-3f, 1e-3f});
    bomb->collider = &sphere->transform();
    bomb->sphereSize = 4;
    bomb->effectTime = effectTime;
    return bomb;
  }

  // The pickup is a solid sphere of radius 0.5 with a body, so it falls and comes to rest with its
  // centre at about y 0.5, the height Drop uses by default.
  static Bonus* PickupTemplate(const std::string& name, BonusEffect* effect) {
    GameObject* root = GameObject::CreateTemplate(name);
    root->SetLayer(kBonusLayer);
    root->AddComponent<SphereCollider>()->SetRadius(0.5f);
    root->AddComponent<Rigidbody>();
    auto* bonus = root->AddComponent<Bonus>();
    bonus->effectPrefab = effect;
    return bonus;
  }

  // Makes one kind for each required stage, in the order given, named Kind0, Kind1 and so on. Each
  // waits between 2 and 3 seconds. The stage is left unset, so a test must call Init or set
  // stageNumber before anything can drop.
  BonusesController& MakeController(std::vector<std::int32_t> requiredStages) {
    auto* controller = GameObject::Create("Bonuses")->AddComponent<BonusesController>();
    for (std::size_t i = 0; i < requiredStages.size(); ++i) {
      BonusesController::BonusSettings kind;
      kind.prefab = PickupTemplate("Kind" + std::to_string(i), BombTemplate(0.5f));
      kind.minTimeDelay = 2;
      kind.maxTimeDelay = 3;
      kind.requiredStage = requiredStages[i];
      controller->prefabs.push_back(kind);
    }
    // The handler keeps plain pointers, which are good only while the pickups exist.
    controller->BonusSpawned.Add([this](Bonus& b) { spawned.push_back(&b); });
    return *controller;
  }

  // Goes round the schedule: it sets the stage directly and calls Spawn itself, so the pickup is
  // there at once without waiting for a due time.
  Bonus& Drop(Vector3 at = {0, 0.5f, 0}, float up = 0, float side = 0) {
    BonusesController& controller = MakeController({0});
    controller.stageNumber = 0;
    Bonus* bonus = controller.Spawn(controller.prefabs[0], at, up, side);
    EXPECT_NE(bonus, nullptr);
    return *bonus;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  static double Now() { return Time::TimeSinceStart(); }

  Engine engine;
  // Built from the engine, so it has to be declared after it; members are destroyed in reverse,
  // which takes the physics down first.
  PhysicsWorld physics{engine};
  LogCapture log;
  std::vector<Bonus*> spawned;
};

TEST_F(BonusesTest, KindsTakePartFromTheirStageOnAndNothingDropsBeforeTheStageIsSet) {
  BonusesController& c = MakeController({0, 1});
  Frames(1);
  c.CalculateNextDrop();
  EXPECT_EQ(c.prefabs[0].nextDrop, -1) << "stage -1: not even stage 0 takes part";
  // 400 frames are 8 s, far beyond the longest delay of 3 s, so it is the missing stage and not
  // the clock that holds the drop back.
  Frames(400);
  c.Trigger({0, 0, 0});
  EXPECT_TRUE(spawned.empty());

  c.Init(0);
  // Init draws the time of the next drop from now plus 2 to 3 s; the small margins absorb
  // rounding.
  EXPECT_GE(c.prefabs[0].nextDrop, Now() + 2 - 1e-3);
  EXPECT_LE(c.prefabs[0].nextDrop, Now() + 3 + 1e-3);
  EXPECT_EQ(c.prefabs[1].nextDrop, -1) << "the stage-1 kind keeps waiting";
  c.Trigger({0, 0, 0});
  EXPECT_TRUE(spawned.empty()) << "not due yet";
  // 151 frames are 3.02 s, so the kind is due whichever delay was drawn.
  Frames(151);
  c.Trigger({1, 0, 2});
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0]->gameObject().Name(), "Kind0 1");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Playing sound: SpawnBonus"));
  // The new delay is at least 2 s, so a next drop more than 1 s away can't be the old time.
  EXPECT_GT(c.prefabs[0].nextDrop, Now() + 1) << "rescheduled at the drop";
}

TEST_F(BonusesTest, OfTwoDueKindsOneDropsAndBothGetNewTimes) {
  BonusesController& c = MakeController({0, 0});
  c.Init(0);
  // 200 frames are 4 s, which makes both kinds due at the same Trigger. The one not chosen loses
  // its turn and is given a new time as well.
  Frames(200);
  c.Trigger({0, 0, 0});
  EXPECT_EQ(spawned.size(), 1u);
  for (const auto& kind : c.prefabs) EXPECT_GT(kind.nextDrop, Now() + 1);
  c.Trigger({0, 0, 0});
  EXPECT_EQ(spawned.size(), 1u) << "kinds do not queue";
}

TEST_F(BonusesTest, ALaunchedPickupNeverRisesAndKeepsUnderItsSpeedLimit) {
  Bonus& b = Drop({0, 2, 0}, 5, 30);
  // The sideways launch of 30 is far above this limit, which is set before the first physics step
  // so that the step has something to cut down.
  b.maxSpeed = 5;
  ASSERT_NE(b.RB(), nullptr);
  EXPECT_GT(b.RB()->Velocity().y, 0) << "launched upward";
  Frames(1);
  EXPECT_LE(b.RB()->Velocity().y, 0) << "from its first physics step on it moves downward";
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, b.transform().Position().y);
    EXPECT_LE(b.RB()->Velocity().Magnitude(), 5 + 0.5f);
  }
  EXPECT_LE(highest, 2) << "neither the launch nor a bounce lifts it";
  EXPECT_GT(b.transform().Position().y, 0) << "it lies on the ground";
}

TEST_F(BonusesTest, AnUntouchedPickupVanishesAfterItsLifeWithoutEffect) {
  Bonus& b = Drop();
  b.sizeByLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  // A Ref turns false once its object is destroyed, so it can be tested afterwards; the plain
  // reference b must not be touched by then.
  Ref<Bonus> alive = &b;
  Frames(100);  // 2 s of the default 4
  ASSERT_TRUE(alive);
  EXPECT_NEAR(b.transform().LocalScale().x, 0.5f, 0.02f) << "scaled along its curve";
  // 201 frames in all are 4.02 s, just past the life of 4 s.
  Frames(101);
  EXPECT_FALSE(alive);
  EXPECT_EQ(FindObjectOfType<BombEffect>(), nullptr);
}

TEST_F(BonusesTest, ATapOnThePickupSetsItOffAndClaimsThePressFromTheField) {
  Bonus& b = Drop({2, 0.5f, -2});
  Ref<Bonus> alive = &b;
  Frames(2);
  // Pixel (600, 600) lies 100 right of and 100 below the centre at (500, 500); at 50 pixels a unit
  // that is x 2 and z -2.
  Input::Push({PointerEvent::Kind::Down, {600, 600}});  // world (2, -2)
  Frames(1);
  EXPECT_TRUE(Input::PressOverUi()) << "the same tap starts no finger cut";
  EXPECT_FALSE(alive);
  BombEffect* effect = FindObjectOfType<BombEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->transform().Position().x, 2, 0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Playing sound: BombBonus"));
}

TEST_F(BonusesTest, ATapBesideThePickupLeavesIt) {
  Bonus& b = Drop({2, 0.5f, -2});
  Ref<Bonus> alive = &b;
  Frames(2);
  // Pixel (300, 300) is world (-4, 4), more than 8 units from the pickup, whose radius is 0.5.
  Input::Push({PointerEvent::Kind::Down, {300, 300}});
  Frames(1);
  EXPECT_TRUE(alive);
  EXPECT_FALSE(Input::PressOverUi());
}

TEST_F(BonusesTest, ABombGrowsItsSphereOverTheFieldAndCutsWhatItReaches) {
  GameObject* blade = GameObject::Create("Blade");
  blade->SetLayer(kGrassLayer);
  blade->transform().SetPosition({1.5f, 0.5f, 0});
  blade->AddComponent<BoxCollider>()->SetIsTrigger(true);
  auto* counter = blade->AddComponent<Blade>();

  BombEffect* effect = static_cast<BombEffect*>(BombTemplate(1)->Show({0, 0.5f, 0}));
  Ref<BombEffect> alive = effect;
  // 25 frames are half of the 1 s effect, so the scale is half of the sphere size 4.
  Frames(25);
  EXPECT_NEAR(effect->collider->LocalScale().x, 2, 0.1f) << "half way along a linear curve";
  Frames(10);
  EXPECT_EQ(counter->entered, 1) << "cut once as the sphere reaches it";
  // 55 frames in all are 1.1 s, past the effect's 1 s.
  Frames(20);
  EXPECT_FALSE(alive) << "gone when its time is up";
}

TEST_F(BonusesTest, AnEffectWithoutATimeLastsATenthOfASecond) {
  Ref<BonusEffect> alive = BombTemplate(0)->Show({0, 0, 0});
  // The time of 0 is replaced by 0.1 s, which is five frames: after four, at 0.08 s, the effect is
  // still there, and the fifth ends it.
  Frames(4);
  ASSERT_TRUE(alive);
  EXPECT_FLOAT_EQ(alive->effectTime, 0.1f);
  Frames(1);
  EXPECT_FALSE(alive);
}

TEST_F(BonusesTest, CrossBarsAndBigBangLinesGrowLengthwiseAndTheBangsSphereFollows) {
  GameObject* crossRoot = GameObject::CreateTemplate("Cross");
  auto* cross = crossRoot->AddComponent<CrossEffect>();
  GameObject* bar = GameObject::Create("Bar", crossRoot->transform());
  // Length 0 with a thickness of 2 and 0.5: only x may change, so the other two must come through
  // exactly.
  bar->transform().SetLocalScale({0, 2, 0.5f});
  cross->colliders = {&bar->transform()};
  cross->sphereSize = 10;
  cross->effectTime = 1;
  auto* crossCopy = static_cast<CrossEffect*>(cross->Show({0, 0, 0}));
  // Half of the 1 s effect gives half of the size 10.
  Frames(25);
  const Vector3 barScale = crossCopy->colliders[0]->LocalScale();
  EXPECT_NEAR(barScale.x, 5, 0.1f);
  EXPECT_EQ(barScale.y, 2);
  EXPECT_EQ(barScale.z, 0.5f);

  GameObject* bangRoot = GameObject::CreateTemplate("Bang");
  auto* bang = bangRoot->AddComponent<BigBangEffect>();
  GameObject* line = GameObject::Create("Line", bangRoot->transform());
  GameObject* sphere = GameObject::Create("Sphere", bangRoot->transform());
  // The order is what counts, not the names: the checks below expect systems 0 and 1 to start with
  // the lines and system 2 with the sphere.
  for (const char* name : {"Lines1", "Lines2", "Sphere"}) {
    auto* system = GameObject::Create(name, bangRoot->transform())->AddComponent<ParticleSystem>();
    // Otherwise the systems could start by themselves, and IsPlaying would not show what the
    // effect started.
    system->main.playOnAwake = false;
    bang->particles.emplace_back(system);
  }
  bang->linesColliders = {&line->transform()};
  bang->sphereCollider = &sphere->transform();
  bang->linesSize = 10;
  bang->sphereSize = 6;
  bang->effectTime = 1;
  auto* copy = static_cast<BigBangEffect*>(bang->Show({0, 0, 0}));
  Frames(1);
  EXPECT_TRUE(copy->particles[0]->IsPlaying());
  EXPECT_TRUE(copy->particles[1]->IsPlaying());
  EXPECT_FALSE(copy->particles[2]->IsPlaying());
  Frames(24);  // d = 0.5: the lines are full
  EXPECT_NEAR(copy->linesColliders[0]->LocalScale().x, 10, 0.5f);
  // 38 of 50 frames. The sphere grows over the second half, so it is (0.76 - 0.5) / 0.5 = 0.52 of
  // the way to 6, about 3.1.
  Frames(13);  // d = 0.76: half way through the sphere's phase
  EXPECT_TRUE(copy->particles[2]->IsPlaying());
  EXPECT_NEAR(copy->sphereCollider->LocalScale().x, 3, 0.4f);
}

}  // namespace
}  // namespace tuft
