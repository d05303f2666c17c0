/*
 * Drives a particle controller frame by frame and checks when it plays an effect, how the copy
 * looks and where it goes afterwards. A request by name, or with neither name nor template, obeys
 * the cooldown of a catalogue entry, while a request with a template plays at once. Copies are
 * pulled from ObjectPool, listed by the controller while they are alive and pushed back by a later
 * frame. Steps of 0.125 s make a cooldown of 0.5 s end after exactly four frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "utilities/ObjectPool.h"
#include "utilities/particles/ParticleEffectsController.h"

namespace tuft {
namespace {

using Utilities::ObjectPool;
using Utilities::Particles::ParticleEffectsController;
using Utilities::Particles::ParticleEffectsControllerData;

constexpr float kFrame = 0.125f;  // exact in binary, so cooldowns are reached exactly
constexpr Color kTemplateColour{0.3f, 0.6f, 0.9f, 1};

// A one-shot: five particles at the start of a 0.1 s play, each living exactly `lifetime`.
ParticleSystem* OneShot(const char* name, float lifetime = 1) {
  auto* system = GameObject::CreateTemplate(name)->AddComponent<ParticleSystem>();
  system->main.duration = 0.1f;
  system->main.playOnAwake = false;
  system->main.startLifetime = lifetime;
  system->main.startSpeed = 0;
  system->main.startColor = kTemplateColour;
  // With no steady emission the burst's five particles are the only ones and die together, so a
  // test can work out the frame in which a copy is finished.
  system->emission.rateOverTime = 0;
  system->emission.bursts = {ParticleBurst{0, 5}};
  return system;
}

class ParticleEffectsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spark = OneShot("Spark");
    smoke = OneShot("Smoke", 0.25f);
    data = std::make_shared<ParticleEffectsControllerData>("Effects");
    data->defaultParticles = {{spark, 0.5f}, {smoke, 0}};
    // Switched on before the controller wakes, so that the waking can be seen to switch it off.
    ObjectPool::SetIsLoggingEnabled(true);
    controller = MakeController(data);
  }
  void TearDown() override { ObjectPool::SetIsLoggingEnabled(false); }

  // The data is in place before the controller wakes, as the scene builder sets it.
  static ParticleEffectsController* MakeController(
      std::shared_ptr<ParticleEffectsControllerData> d) {
    GameObject* object = GameObject::Create("Particle Effects");
    // Added to an active object, the component would wake with its data still empty. On an
    // inactive one it waits for SetActive(true), by which time the data is set.
    object->SetActive(false);
    auto* made = object->AddComponent<ParticleEffectsController>();
    made->data = std::move(d);
    object->SetActive(true);
    return made;
  }

  Engine engine;
  LogCapture log;
  ParticleSystem* spark = nullptr;
  ParticleSystem* smoke = nullptr;
  std::shared_ptr<ParticleEffectsControllerData> data;
  ParticleEffectsController* controller = nullptr;
};

TEST_F(ParticleEffectsControllerTest, WakingSwitchesPoolLoggingOffAndMakesUnstartedTrackers) {
  EXPECT_FALSE(ObjectPool::IsLoggingEnabled());
  EXPECT_EQ(ParticleEffectsController::Instance(), controller);
  EXPECT_EQ(controller->Tracker("Spark"), ParticleEffectsController::kNeverStarted);
  EXPECT_EQ(controller->Tracker("Smoke"), ParticleEffectsController::kNeverStarted);
  // Never-started trackers do not grow.
  engine.Frame(kFrame);
  EXPECT_EQ(controller->Tracker("Spark"), ParticleEffectsController::kNeverStarted);
}

TEST_F(ParticleEffectsControllerTest, ANamedEffectPlaysAtMostOncePerCooldown) {
  int plays = 0;
  for (int frame = 0; frame < 20; ++frame) {
    // A play shows as growth of the list across this one call. Finished copies leave the list
    // while a frame runs, so none can leave between the two readings and hide a play.
    const std::size_t before = controller->EnabledParticles().size();
    controller->CreateParticleInPoint("Spark", Color::Clear(), {0, 0, 0});
    if (controller->EnabledParticles().size() > before) {
      ++plays;
      // A play sets the tracker to 0 and four frames of 0.125 s bring it to 0.5, which is already
      // enough. Plays therefore fall on frames 0, 4, 8, 12 and 16.
      EXPECT_EQ(frame % 4, 0) << "played at frame " << frame;
      EXPECT_EQ(controller->Tracker("Spark"), 0.0f);
    }
    engine.Frame(kFrame);
  }
  EXPECT_EQ(plays, 5);  // 2.5 s of requests, one play every 0.5 s
}

TEST_F(ParticleEffectsControllerTest, PlayingTheTemplateDirectlyRestartsItsCooldown) {
  controller->CreateParticleInPoint(spark, Color::Clear(), {1, 2, 3});
  EXPECT_EQ(controller->EnabledParticles().size(), 1u);
  EXPECT_EQ(controller->Tracker("Spark"), 0.0f);
  // Direct plays ignore the cooldown...
  controller->CreateParticleInPoint(spark, Color::Clear(), {1, 2, 3});
  EXPECT_EQ(controller->EnabledParticles().size(), 2u);
  // ...named ones wait for it.
  for (int frame = 0; frame < 3; ++frame) engine.Frame(kFrame);
  // Three frames make 0.375 s, short of 0.5, so nothing plays; the fourth reaches it. The two
  // earlier copies live 1 s and are still listed, so the count then goes from 2 to 3.
  controller->CreateParticleInPoint("Spark", Color::Clear(), {});
  EXPECT_EQ(controller->EnabledParticles().size(), 2u);
  engine.Frame(kFrame);
  controller->CreateParticleInPoint("Spark", Color::Clear(), {});
  EXPECT_EQ(controller->EnabledParticles().size(), 3u);
}

TEST_F(ParticleEffectsControllerTest, TheFormWithoutANamePlaysTheFirstEntry) {
  controller->CreateParticleInPoint(Color::Clear(), {4, 0, 4});
  ASSERT_EQ(controller->EnabledParticles().size(), 1u);
  EXPECT_EQ(controller->EnabledParticles()[0]->gameObject().Name(), "Spark(Clone)");
  controller->CreateParticleInPoint(Color::Clear(), {4, 0, 4});  // within its cooldown
  EXPECT_EQ(controller->EnabledParticles().size(), 1u);
}

TEST_F(ParticleEffectsControllerTest, ACopyIsPlacedPlayingUnderTheController) {
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  controller->CreateParticleInPoint("Smoke", Color::Clear(), {5, 1, -2}, turned);
  ASSERT_EQ(controller->EnabledParticles().size(), 1u);
  ParticleSystem* copy = controller->EnabledParticles()[0].Get();
  EXPECT_NE(copy, smoke);
  EXPECT_TRUE(copy->IsPlaying());
  EXPECT_EQ(copy->transform().Parent(), &controller->transform());
  EXPECT_EQ(copy->transform().Position(), (Vector3{5, 1, -2}));
  EXPECT_LT(Quaternion::Angle(copy->transform().Rotation(), turned), 0.01f);
  EXPECT_FALSE(smoke->IsPlaying());
}

TEST_F(ParticleEffectsControllerTest, AFinishedCopyReturnsToThePoolTheFrameAfterItDiedAndIsReused) {
  controller->CreateParticleInPoint(spark, Color::Clear(), {});
  // A raw pointer, because the list lets go of the copy once it is finished. The object itself
  // stays in the pool, so the pointer remains usable to the end of the test.
  ParticleSystem* copy = controller->EnabledParticles()[0].Get();
  // Born in the first frame, the particles live exactly 1 s: they die in the ninth.
  int frames = 0;
  while (copy->IsAlive()) {
    // Ends the test if the copy does not die, where the loop would otherwise run on without end.
    ASSERT_LT(frames, 20);
    engine.Frame(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 9);
  EXPECT_EQ(controller->EnabledParticles().size(), 1u);
  EXPECT_TRUE(copy->gameObject().ActiveSelf());

  engine.Frame(kFrame);
  EXPECT_TRUE(controller->EnabledParticles().empty());
  EXPECT_FALSE(copy->gameObject().ActiveSelf());
  EXPECT_EQ(copy->transform().Parent(), nullptr);

  controller->CreateParticleInPoint(spark, Color::Clear(), {});
  ASSERT_EQ(controller->EnabledParticles().size(), 1u);
  EXPECT_EQ(controller->EnabledParticles()[0].Get(), copy);
  EXPECT_TRUE(copy->gameObject().ActiveSelf());
  EXPECT_TRUE(copy->IsPlaying());
}

TEST_F(ParticleEffectsControllerTest, OnlyTheClearColourKeepsTheTemplateColour) {
  // The order matters. The second colour has alpha 0 but is not the clear colour, so it must be
  // applied as given. The clear case comes last, when the reused copy still carries another tint
  // that has to be undone.
  struct Case {
    Color requested;
    Color expected;
  } cases[] = {
      {Color(1, 0, 0, 1), Color(1, 0, 0, 1)},
      {Color(1, 1, 1, 0), Color(1, 1, 1, 0)},
      // The same pooled copy comes back: its earlier tint does not stick.
      {Color::Clear(), kTemplateColour},
  };
  ParticleSystem* first = nullptr;
  for (const Case& c : cases) {
    controller->CreateParticleInPoint(smoke, c.requested, {});
    ParticleSystem* copy = controller->EnabledParticles().back().Get();
    if (!first) first = copy;
    EXPECT_EQ(copy, first);
    EXPECT_EQ(copy->main.startColor, c.expected);
    // The burst is emitted in this frame, so there is a particle to read. Smoke's particles live
    // 0.25 s and are not gone yet.
    engine.Frame(kFrame);
    EXPECT_EQ(copy->Particles()[0].startColor, c.expected);
    while (!controller->EnabledParticles().empty()) engine.Frame(kFrame);
  }
  EXPECT_EQ(smoke->main.startColor, kTemplateColour);
}

TEST_F(ParticleEffectsControllerTest, EmptyTemplatesAndUnknownNamesPlayNothing) {
  controller->CreateParticleInPoint(static_cast<const ParticleSystem*>(nullptr), Color::Clear(),
                                    {});
  EXPECT_TRUE(controller->EnabledParticles().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  controller->CreateParticleInPoint("Confetti", Color::Clear(), {});
  EXPECT_TRUE(controller->EnabledParticles().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[ParticleEffectsController - CreateParticleInPoint] Particle "
                           "\"Confetti\" is not in the catalogue."));
}

TEST_F(ParticleEffectsControllerTest, ATemplateOutsideTheCatalogueHasNoTracker) {
  ParticleSystem* stray = OneShot("Stray");
  controller->CreateParticleInPoint(stray, Color::Clear(), {});
  controller->CreateParticleInPoint(stray, Color::Clear(), {});
  EXPECT_EQ(controller->EnabledParticles().size(), 2u);
  // Tracker answers kNeverStarted for a name it does not hold, and playing a stray template adds
  // no entry.
  EXPECT_EQ(controller->Tracker("Stray"), ParticleEffectsController::kNeverStarted);
}

TEST_F(ParticleEffectsControllerTest, ADuplicateCatalogueNameIsReported) {
  // Removed at once and not at the next frame, so that the old and the new controller do not exist
  // together.
  DestroyImmediate(&controller->gameObject());
  data->defaultParticles.push_back({OneShot("Spark"), 2});
  controller = MakeController(data);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[ParticleEffectsController - Awake] The catalogue lists \"Spark\" "
                           "twice; only the first entry is played by name."));
  // The first entry's cooldown governs.
  controller->CreateParticleInPoint("Spark", Color::Clear(), {});
  // Four frames are 0.5 s, enough for the first entry but not for the duplicate's 2 s. Had the
  // later entry governed, the second request would play nothing and the list would stay at 1.
  for (int frame = 0; frame < 4; ++frame) engine.Frame(kFrame);
  controller->CreateParticleInPoint("Spark", Color::Clear(), {});
  EXPECT_EQ(controller->EnabledParticles().size(), 2u);
}

}  // namespace
}  // namespace tuft
