// Particle emitters: emission, lifetimes, colour over lifetime, stopping, world and local
// simulation, cloning and the frame loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneFile.h"

namespace tuft {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Gives a stopped system that emits nothing by itself, so particle counts in the tests come only
  // from what they ask for. The one second lifetime is the base for their timings; the shape
  // module keeps its defaults, and tests that need exact positions switch it off.
  ParticleSystem* MakeSystem(const char* name = "Burst") {
    GameObject* object = GameObject::Create(name);
    auto* system = object->AddComponent<ParticleSystem>();
    system->Stop();  // it played on awake
    system->emission.rateOverTime = 0;
    system->main.startLifetime = 1;
    return system;
  }

  Engine engine_;
};

TEST_F(ParticleSystemTest, EmitAddsParticlesUpToTheMaximumAndTheyDieAtTheirLifetime) {
  ParticleSystem* system = MakeSystem();
  system->main.maxParticles = 12;
  system->main.startLifetime = MinMax(0.5f, 1.5f);
  // The first call fits under the limit of 12. The second finds room for only 2 of its 10 and
  // drops the rest, and a negative count changes nothing.
  system->Emit(10);
  EXPECT_EQ(system->ParticleCount(), 10u);
  EXPECT_FALSE(system->IsPlaying()) << "Emit does not start playing";
  system->Emit(10);
  EXPECT_EQ(system->ParticleCount(), 12u);
  system->Emit(-3);
  EXPECT_EQ(system->ParticleCount(), 12u);
  for (const Particle& p : system->Particles()) {
    EXPECT_GE(p.startLifetime, 0.5f);
    EXPECT_LE(p.startLifetime, 1.5f);
  }
  // The shortest possible lifetime is 0.5, so at 0.49 nothing may have died yet.
  system->Simulate(0.49f);
  EXPECT_EQ(system->ParticleCount(), 12u);
  // The age is now 0.99. Particles with a shorter lifetime are gone, so those left must have drawn
  // a longer one.
  system->Simulate(0.5f);
  const std::size_t survivors = system->ParticleCount();
  EXPECT_LT(survivors, 12u);
  for (const Particle& p : system->Particles()) EXPECT_GT(p.startLifetime, 0.99f);
  // This brings the age to 1.51, past the longest possible lifetime of 1.5.
  system->Simulate(0.52f);
  EXPECT_EQ(system->ParticleCount(), 0u);
  EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, ColourOverLifetimeMultipliesTheStartColour) {
  ParticleSystem* system = MakeSystem();
  system->main.startColor = Color(1, 0.5f, 1, 1);
  system->main.startLifetime = 2;
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color =
      Gradient({{Color(1, 1, 1), 0}, {Color(0, 1, 0), 1}}, {{1, 0}, {0, 1}});
  system->Emit(1);
  const Particle& p = system->Particles()[0];
  EXPECT_EQ(system->CurrentColor(p), Color(1, 0.5f, 1, 1));
  // An age of 0.5 out of 2 reads the gradient at 0.25, giving red 0.75, green 1 and alpha 0.75.
  // Multiplied by the start colour that is 0.75, 0.5 and 0.75.
  system->Simulate(0.5f);
  const Color quarter = system->CurrentColor(system->Particles()[0]);
  EXPECT_NEAR(quarter.r, 0.75f, 1e-5);
  EXPECT_NEAR(quarter.g, 0.5f, 1e-5);
  EXPECT_NEAR(quarter.a, 0.75f, 1e-5);
  system->colorOverLifetime.enabled = false;
  EXPECT_EQ(system->CurrentColor(system->Particles()[0]), Color(1, 0.5f, 1, 1));

  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
  system->main.startSize = 0.4f;
  system->Emit(1);
  // The first particle reaches age 1.5 of 2 and lives on, so the new one stays at index 1. The new
  // one is at half its life, where the curve gives 0.5, and 0.5 * 0.4 = 0.2.
  system->Simulate(1.0f);
  EXPECT_NEAR(system->CurrentSize(system->Particles()[1]), 0.2f, 1e-5);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
  ParticleSystem* system = MakeSystem();
  system->main.looping = true;
  system->emission.rateOverTime = 10;
  system->Play();
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_TRUE(system->IsEmitting());
  // Steps of 1/16 second are exact in binary, so eight of them add up to exactly 0.5 and the count
  // of five does not hang on rounding.
  for (int i = 0; i < 8; ++i) system->Simulate(0.0625f);
  EXPECT_EQ(system->ParticleCount(), 5u) << "ten per second for half a second";
  system->Stop();
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsAlive()) << "particles still alive";
  // The step is short enough that the oldest particle stays under its one second lifetime; a
  // changed count could then only come from new emission.
  system->Simulate(0.2f);
  EXPECT_EQ(system->ParticleCount(), 5u) << "no new particles after Stop";
  // Together with the step before, 1.1 seconds have passed since Stop, so even the youngest
  // particle has outlived its second.
  system->Simulate(0.9f);
  EXPECT_EQ(system->ParticleCount(), 0u);
  EXPECT_FALSE(system->IsAlive());
  EXPECT_TRUE(system->IsStopped());

  system->Play();
  system->Simulate(0.3f);
  ASSERT_GT(system->ParticleCount(), 0u);
  // Unlike the plain Stop above, this drops the living particles at once instead of letting them
  // age out.
  system->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(system->ParticleCount(), 0u);
  system->Emit(2);
  system->Clear();
  EXPECT_EQ(system->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, OneShotBurstsFireOnceAndTheSystemStopsWhenAllDied) {
  ParticleSystem* system = MakeSystem();
  system->main.duration = 0.5f;
  // The last burst lies beyond the duration of 0.5, and its 99 particles would be impossible to
  // miss in the counts if it fired.
  system->emission.bursts = {{0, 10}, {0.25f, 3}, {0.6f, 99}};
  system->Play();
  EXPECT_EQ(system->ParticleCount(), 0u) << "bursts fire as the simulation runs";
  system->Simulate(0.1f);
  EXPECT_EQ(system->ParticleCount(), 10u);
  system->Simulate(0.2f);
  EXPECT_EQ(system->ParticleCount(), 13u);
  // The time is now 0.6, past the duration, so emission is over. The particles are at most 0.6 old
  // and keep the system playing.
  system->Simulate(0.3f);
  EXPECT_EQ(system->ParticleCount(), 13u) << "a burst after the duration never fires";
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying()) << "playing until its particles died";
  // At 1.4 seconds both bursts have died, the later one at 0.25 + 1 at the latest step that
  // matters, and the system stops without a call to Stop.
  system->Simulate(0.8f);
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_FALSE(system->IsAlive());

  system->main.looping = true;
  system->emission.bursts = {{0, 4}};
  system->Play();
  system->Simulate(0.2f);
  system->Simulate(0.4f);  // passes the loop's end: the burst fires again
  // The second step runs from 0.2 to 0.6 and crosses the loop's end at 0.5. The first four
  // particles are at most 0.6 old, so they count along with the four new ones.
  EXPECT_EQ(system->ParticleCount(), 8u);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  ParticleSystem* system = MakeSystem();
  // Without speed and shape offset, a particle's position is just the emitter's position, which
  // makes exact comparison possible.
  system->main.startSpeed = 0;
  system->shape.enabled = false;
  system->transform().SetPosition({1, 0, 2});
  system->Emit(1);
  system->transform().SetPosition({5, 0, 5});
  system->Simulate(0.1f);
  system->Emit(1);
  ASSERT_EQ(system->ParticleCount(), 2u);
  EXPECT_EQ(system->WorldPosition(system->Particles()[0]), (Vector3{1, 0, 2}));
  EXPECT_EQ(system->WorldPosition(system->Particles()[1]), (Vector3{5, 0, 5}));

  ParticleSystem* local = MakeSystem("Local");
  local->main.simulationSpace = ParticleSimulationSpace::Local;
  local->main.startSpeed = 0;
  local->shape.enabled = false;
  local->Emit(1);
  local->transform().SetPosition({3, 0, -1});
  // A local particle is stored relative to its emitter, so moving the emitter after the emission
  // carries it along. The world space particle above kept its place.
  EXPECT_EQ(local->WorldPosition(local->Particles()[0]), (Vector3{3, 0, -1}));
}

TEST_F(ParticleSystemTest, ShapesAimParticlesAndGravityPullsThemDown) {
  ParticleSystem* system = MakeSystem();
  system->main.startSpeed = 2;
  system->shape.shapeType = ParticleShapeType::Circle;
  system->shape.radius = 0.5f;
  system->Emit(50);
  // The circle lies flat in the xz plane: particles start within the radius and fly outwards at
  // full speed without any vertical part.
  for (const Particle& p : system->Particles()) {
    EXPECT_FLOAT_EQ(p.position.y, 0);
    EXPECT_FLOAT_EQ(p.velocity.y, 0);
    EXPECT_NEAR(p.velocity.Magnitude(), 2, 1e-4);
    EXPECT_LE(Vector3(p.position.x, 0, p.position.z).Magnitude(), 0.5f + 1e-5f);
  }
  system->Clear();
  system->shape.shapeType = ParticleShapeType::Cone;
  system->shape.angle = 30;
  system->Emit(50);
  for (const Particle& p : system->Particles()) {
    // The cone opens around the y axis, so a direction at most 30 degrees off it keeps at least 2
    // * cos(30) = 1.73 of the speed upwards.
    EXPECT_GE(p.velocity.y, 2 * std::cos(30 * kDeg2Rad) - 1e-4f) << "inside the cone";
  }
  system->Clear();
  system->shape.shapeType = ParticleShapeType::Hemisphere;
  system->main.gravityModifier = 1;
  system->Emit(20);
  for (const Particle& p : system->Particles()) EXPECT_GE(p.velocity.y, 0);
  system->Simulate(0.5f);
  // Half a second of gravity takes 4.9 off the vertical speed. Even a particle sent straight up at
  // 2 must now fall at about 2.9 or faster.
  for (const Particle& p : system->Particles()) {
    EXPECT_LE(p.velocity.y, 2 - 9.81f * 0.5f + 1e-3f);
  }
}

TEST_F(ParticleSystemTest, ASeededRunRepeatsItsParticles) {
  auto run = [this] {
    // Seeding comes before the system is made, so both runs begin from the same generator state
    // whatever setting up the system may draw.
    engine_.Rng().Seed(42);
    ParticleSystem* system = MakeSystem();
    system->shape.shapeType = ParticleShapeType::Sphere;
    system->main.startSpeed = MinMax(1, 3);
    system->Emit(5);
    std::vector<Vector3> velocities;
    for (const Particle& p : system->Particles()) velocities.push_back(p.velocity);
    return velocities;
  };
  const auto first = run();
  EXPECT_EQ(first, run());
  // Guards against an emitter that gives identical particles, which would pass the comparison
  // above without any randomness at work.
  EXPECT_NE(first[0], first[1]);
}

// Every value of every particle, over bursts from each shape, a turned and a still emitter, world
// and local space, with and without drift, as a seeded run has always produced them. A change of
// this digest means the same seed draws other particles: the effect's look changed.
std::uint64_t DigestOf(const ParticleSystem& system, std::uint64_t digest) {
  // Folds the float's bits in one byte at a time, low byte first by shifting, so the result does
  // not depend on the machine's byte order. Each step builds on the last, so the order of the
  // values counts too.
  auto mix = [&digest](float value) {
    // Negative and positive zero compare equal but differ in their sign bit; adding positive zero
    // turns both into the same bits.
    const float canonical = value + 0.0f;  // the sign of a zero is nothing anyone sees
    std::uint32_t bits = 0;
    std::memcpy(&bits, &canonical, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      digest ^= (bits >> (8 * i)) & 0xFFu;
      digest *= 1099511628211ull;
    }
  };
  // The caller passes in the digest so far and gets it back extended, which chains frames and
  // systems into one number. Reordering or adding fields here changes the expected value even if
  // the particles stay the same.
  for (const Particle& p : system.Particles()) {
    for (float v : {p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y,
                    p.velocity.z, p.startLifetime, p.remainingLifetime, p.startSize, p.startColor.r,
                    p.startColor.g, p.startColor.b, p.startColor.a}) {
      mix(v);
    }
    mix(static_cast<float>(p.randomSeed));
  }
  return digest;
}

TEST_F(ParticleSystemTest, ASeededRunDrawsTheSameParticlesAsEver) {
  engine_.Rng().Seed(2024);
  struct Setup {
    ParticleShapeType shape;
    ParticleSimulationSpace space;
    bool turned;
    bool drift;
  };
  const Setup setups[] = {
      {ParticleShapeType::Hemisphere, ParticleSimulationSpace::World, false, false},
      {ParticleShapeType::Hemisphere, ParticleSimulationSpace::World, true, false},
      {ParticleShapeType::Sphere, ParticleSimulationSpace::Local, true, true},
      {ParticleShapeType::Cone, ParticleSimulationSpace::World, true, true},
      {ParticleShapeType::Circle, ParticleSimulationSpace::Local, false, false},
  };
  std::uint64_t digest = 14695981039346656037ull;
  // The setups draw from one generator seeded once, so each depends on those before it. Adding,
  // removing or reordering one changes the digest for the whole run.
  for (const Setup& setup : setups) {
    ParticleSystem* system = MakeSystem();
    system->main.startLifetime = MinMax(0.35f, 0.7f);
    system->main.startSpeed = MinMax(1.2f, 2.6f);
    system->main.startSize = MinMax(0.07f, 0.14f);
    system->main.gravityModifier = 0.45f;
    system->main.simulationSpace = setup.space;
    system->shape.shapeType = setup.shape;
    system->shape.radius = 0.15f;
    system->shape.angle = 35;
    system->noise.enabled = setup.drift;
    system->noise.strength = 0.8f;
    system->noise.frequency = 1.7f;
    if (setup.turned) {
      system->transform().SetRotation(Quaternion::AngleAxis(40, Vector3{1, 2, 0.5f}.Normalized()));
    }
    // Fifty frames last 0.83 seconds, longer than the longest lifetime of 0.7, so the digest also
    // covers particles dying and the order of those that remain.
    for (int frame = 0; frame < 50; ++frame) {
      // The emitter moves on each frame, its x cycling from -3 to 3, so world and local space lead
      // to different stored positions.
      system->transform().SetPosition({static_cast<float>(frame % 7) - 3, 0.25f, 1.5f});
      system->Emit(10);
      system->Simulate(1.0f / 60);
      digest = DigestOf(*system, digest);
    }
    // Makes sure the digest was taken over a good number of particles, since an empty system would
    // add nothing to it.
    EXPECT_GT(system->ParticleCount(), 100u);
  }
  // Built from exact bits, so even a change in the order of float operations that alters a last
  // digit will show here.
  EXPECT_EQ(digest, 14734600920969875837ull);
}

TEST_F(ParticleSystemTest, RunsInTheFrameLoopAndPlaysOnAwake) {
  GameObject* object = GameObject::Create("Rain");
  // Added directly and not through MakeSystem, which would stop the playback this test is about.
  auto* system = object->AddComponent<ParticleSystem>();
  system->main.looping = true;
  system->emission.rateOverTime = 60;
  EXPECT_TRUE(system->IsPlaying()) << "play on awake";
  for (int i = 0; i < 30; ++i) engine_.Frame(1.0f / 60.0f);
  // Sixty per second over 30 frames of 1/60 is 30 particles. The frame time is not exact in
  // binary, so one more or fewer is allowed.
  EXPECT_NEAR(static_cast<double>(system->ParticleCount()), 30, 1);
  engine_.TimeData().timeScale = 0;
  const std::size_t frozen = system->ParticleCount();
  engine_.Frame(1.0f / 60.0f);
  EXPECT_EQ(system->ParticleCount(), frozen) << "scaled time stands still";

  object->SetActive(false);
  EXPECT_EQ(system->ParticleCount(), 0u) << "a deactivated effect comes back clean";
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, ChildSystemsPlayAndCountForAliveness) {
  ParticleSystem* parent = MakeSystem("Parent");
  GameObject* child = GameObject::Create("Sparks", parent->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  sparks->main.playOnAwake = false;
  sparks->emission.rateOverTime = 0;
  sparks->emission.bursts = {{0, 3}};
  // The child is started by its parent's Play, not by itself.
  parent->Play();
  EXPECT_TRUE(sparks->IsPlaying());
  parent->Simulate(0.6f);
  // Simulate is called on the child separately to bring it to its burst at time 0. The parent has
  // no emission, so it stays empty however long it runs.
  sparks->Simulate(0.6f);
  parent->Simulate(0.6f);
  EXPECT_EQ(parent->ParticleCount(), 0u);
  EXPECT_EQ(sparks->ParticleCount(), 3u);
  // With false the parent looks only at its own particles; by default it also counts the three
  // living ones of its child.
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive());
  child->SetActive(false);
  EXPECT_FALSE(parent->IsAlive()) << "inactive children do not count";
}

TEST_F(ParticleSystemTest, ClonesCopyTheSettingsButNotTheParticles) {
  GameObject* prefab = GameObject::CreateTemplate("GrassDestroyParticle");
  auto* original = prefab->AddComponent<ParticleSystem>();
  original->main.playOnAwake = false;
  original->main.startColor = Color(0, 1, 0);
  original->colorOverLifetime.enabled = true;
  // Gives the original living particles, so that the zero count on the clone shows they are left
  // behind and not simply absent.
  original->Emit(4);
  EXPECT_EQ(original->ParticleCount(), 4u) << "a template can emit, it is just never drawn";

  GameObject* copy = Instantiate(*prefab);
  auto* clone = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->main.startColor, Color(0, 1, 0));
  EXPECT_TRUE(clone->colorOverLifetime.enabled);
  EXPECT_EQ(clone->ParticleCount(), 0u);
  EXPECT_FALSE(clone->IsPlaying());
  clone->Emit(1);
  EXPECT_EQ(clone->ParticleCount(), 1u);
}

// Every module setting away from its default is written and read back: a setting the writer or
// the reader left out would come back as the default and the two writings would differ.
TEST_F(ParticleSystemTest, EveryModuleSettingIsWrittenAndReadBack) {
  ComponentRegistry registry;
  registry.Register<Transform>();
  registry.Register<ParticleSystem>();
  GameObject* object = GameObject::CreateTemplate("Sparks");
  auto* system = object->AddComponent<ParticleSystem>();
  // These lists fill the fields by position, so adding or reordering a field in a module means
  // changing its list here. A new setting needs a value other than its default, or the round trip
  // cannot notice that it is lost.
  system->main = {2.5f, true, false, {0.5f, 1.5f}, -3, 0.25f, Color(1, 0.5f, 0.25f, 0.75f), 1.5f,
                  77, ParticleSimulationSpace::Local, 2, true};
  system->emission = {false, 33, {{0.25f, 4}, {1, 9}}};
  system->shape = {false, ParticleShapeType::Circle, 12, 3};
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color.SetKeys({{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}},
                                          {{1, 0}, {0.2f, 1}});
  system->colorOverLifetime.color.SetMode(GradientMode::Fixed);
  system->sizeOverLifetime = {true, AnimationCurve::Linear(0, 2, 1, 0.5f)};
  system->noise = {true, 4, 0.5f};
  system->renderer = {ParticleRenderMode::Square, 31};
  const nlohmann::json written = WriteSceneObject(*object, registry);
  for (const char* module : {"main", "emission", "shape", "colorOverLifetime", "sizeOverLifetime",
                             "noise", "renderer"}) {
    // A module left at its default is not written, so a missing key means the values above no
    // longer differ from the defaults.
    EXPECT_TRUE(written["components"][0].contains(module)) << module << " is not at its default";
  }
  // The original goes before loading, so the template found by the same name below can only be the
  // one built from the JSON.
  DestroyImmediate(object);

  SceneLoader loader(registry);
  loader.AddTemplate("sparks.json", written);
  ASSERT_TRUE(loader.Finish()) << ::testing::PrintToString(loader.Errors());
  GameObject* loaded = loader.FindTemplate("Sparks");
  ASSERT_NE(loaded, nullptr);
  // Writing the loaded object again compares all the settings at once, without listing them a
  // second time.
  EXPECT_EQ(WriteSceneObject(*loaded, registry), written);
  // Checks the loaded object directly too, not just through the writer.
  EXPECT_EQ(loaded->GetComponent<ParticleSystem>()->emission.bursts.size(), 2u);
}

}  // namespace
}  // namespace tuft
