/*
 * Checks the bursts of particles a cut blade asks for: the fixture gives a controller two particle
 * templates, and each test requests bursts by template id and reads the resulting emitter back.
 * The first burst for an id makes an emitter under the controller, and later bursts move and reuse
 * it, so the tests compare pointers, child counts and the number of live objects. The templates
 * neither emit on their own nor give their particles any speed, which leaves counts and positions
 * to the requested bursts alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "field/GrassFieldParticleController.h"

namespace tuft {
namespace {

using Utilities::Particles::ParticleEffectsControllerData;

constexpr Color kGreen{0.1f, 0.7f, 0.2f, 1};
constexpr Color kTemplateColour{0.9f, 0.9f, 0.9f, 1};

class GrassFieldParticleControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = std::make_shared<ParticleEffectsControllerData>("Field particles");
    data->defaultParticles.push_back({MakeTemplate("Sparkle"), 0});
    // Second in the list on purpose: the colour test reads this template back as
    // defaultParticles[1].
    data->defaultParticles.push_back({MakeTemplate("GrassDestroyParticle"), 0});
    GameObject* object = GameObject::Create("Grass Field Particles");
    controller = object->AddComponent<GrassFieldParticleController>();
    controller->data = data;
  }
  // Particles that stay exactly where they are born, for a second.
  static ParticleSystem* MakeTemplate(const char* name) {
    auto* system = GameObject::CreateTemplate(name)->AddComponent<ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.startSpeed = 0;
    system->main.startLifetime = 1;
    system->main.startColor = kTemplateColour;
    system->emission.enabled = false;
    system->shape.enabled = false;
    return system;
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  Engine engine;
  LogCapture log;
  std::shared_ptr<ParticleEffectsControllerData> data;
  GrassFieldParticleController* controller = nullptr;
};

TEST_F(GrassFieldParticleControllerTest, RegistersAsTheSingleton) {
  EXPECT_EQ(GrassFieldParticleController::Instance(), controller);
}

TEST_F(GrassFieldParticleControllerTest, OneEmitterPerIdIsMadeOnTheFirstBurstAndReused) {
  EXPECT_EQ(controller->Emitter("GrassDestroyParticle"), nullptr);
  controller->SpawnDestoyGrassParticle("GrassDestroyParticle", {1, 0, 2}, 10, kGreen);
  ParticleSystem* emitter = controller->Emitter("GrassDestroyParticle");
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->transform().Parent(), &controller->transform());
  EXPECT_FALSE(emitter->gameObject().IsTemplate());
  EXPECT_EQ(emitter->ParticleCount(), 10u);

  // Taken after the first burst, so the emitter is already included and any growth in the next 20
  // bursts would mean an object made per cut.
  const std::size_t objects = Object::LiveCount();
  for (int cut = 0; cut < 20; ++cut) {
    controller->SpawnDestoyGrassParticle("GrassDestroyParticle", {static_cast<float>(cut), 0, 0},
                                         10, kGreen);
  }
  EXPECT_EQ(Object::LiveCount(), objects);
  EXPECT_EQ(controller->Emitter("GrassDestroyParticle"), emitter);
  // 10 from the first burst and 20 x 10 from the loop; no frame has run, so no particle has
  // reached the end of its second.
  EXPECT_EQ(emitter->ParticleCount(), 210u);
  EXPECT_EQ(controller->transform().ChildCount(), 1u);

  // Another id gets an emitter of its own.
  controller->SpawnDestoyGrassParticle("Sparkle", {0, 0, 0}, 3);
  EXPECT_NE(controller->Emitter("Sparkle"), emitter);
  EXPECT_EQ(controller->transform().ChildCount(), 2u);
}

TEST_F(GrassFieldParticleControllerTest, EarlierParticlesStayWhereTheyWereEmitted) {
  controller->SpawnDestoyGrassParticle("GrassDestroyParticle", {1, 0, 2}, 4, kGreen);
  controller->SpawnDestoyGrassParticle("GrassDestroyParticle", {-3, 0, 5}, 4, kGreen);
  ParticleSystem* emitter = controller->Emitter("GrassDestroyParticle");
  // The emitter already stands at the second burst's place when this frame runs, so the first four
  // particles would show up there too if they followed it. At 0.1 s, all eight are still alive.
  engine.Frame(0.1f);
  auto particles = emitter->Particles();
  ASSERT_EQ(particles.size(), 8u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(particles[i].position, (Vector3{1, 0, 2}));
  for (std::size_t i = 4; i < 8; ++i) EXPECT_EQ(particles[i].position, (Vector3{-3, 0, 5}));
  EXPECT_EQ(emitter->transform().Position(), (Vector3{-3, 0, 5}));
}

TEST_F(GrassFieldParticleControllerTest, AClearBurstKeepsTheColourOfTheLastColouredOne) {
  // Before any coloured burst the template's own colour shows.
  controller->SpawnDestoyGrassParticle("GrassDestroyParticle", {}, 2);
  controller->SpawnDestoyGrassParticle("GrassDestroyParticle", {}, 2, kGreen);
  controller->SpawnDestoyGrassParticle("GrassDestroyParticle", {}, 2, Color::Clear());
  // A transparent white is a colour like any other.
  controller->SpawnDestoyGrassParticle("GrassDestroyParticle", {}, 2, Color(1, 1, 1, 0));
  auto particles = controller->Emitter("GrassDestroyParticle")->Particles();
  ASSERT_EQ(particles.size(), 8u);
  const Color expected[] = {kTemplateColour, kGreen, kGreen, Color(1, 1, 1, 0)};
  // Each burst made two particles, so i / 2 is the burst's number: particles 4 and 5 belong to
  // burst 2, the clear one, and must still be green.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(particles[i].startColor, expected[i / 2]) << i;
  // The template itself is never tinted.
  EXPECT_EQ(data->defaultParticles[1].system->main.startColor, kTemplateColour);
}

TEST_F(GrassFieldParticleControllerTest, AnIdWithoutATemplateIsReportedAndEmitsNothing) {
  const std::size_t objects = Object::LiveCount();
  controller->SpawnDestoyGrassParticle("Confetti", {}, 10, kGreen);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[GrassFieldParticleController - SpawnDestoyGrassParticle] Particle "
                           "template Confetti not found."));
  EXPECT_EQ(controller->Emitter("Confetti"), nullptr);
  // A failed lookup must not leave an empty emitter object behind.
  EXPECT_EQ(Object::LiveCount(), objects);

  // Drops only the controller's reference to the data. Even a known id then has no template, and
  // its error joins the one for Confetti, which makes two.
  controller->data.reset();
  controller->SpawnDestoyGrassParticle("GrassDestroyParticle", {}, 10);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace tuft
