/*
 * Checks three effects that recolour or stir things over time: a material swept along a gradient,
 * a particle system's noise strength swinging between two values, and a one-call recolouring of
 * particles. The first two run as components, so their tests advance the engine in 0.25 s frames
 * and compare the value after a counted number of steps. The third acts at once and needs no
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color32.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "utilities/alpha_animation/MaterialColorChanger.h"
#include "utilities/alpha_animation/ParticleSystemUtils.h"
#include "utilities/alpha_animation/ParticlesParameterController.h"

namespace tuft::Utilities::AlphaAnimation {
namespace {

// A quarter of a second is exact in binary, so the steps add up without drift.
constexpr float kFrame = 0.25f;  // seconds a test frame

class ColorEffectsTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  Engine engine;
};

TEST_F(ColorEffectsTest, MaterialColorChangerSweepsInOneOverSpeedSecondsThenRestarts) {
  GameObject* object = GameObject::Create("Glow");
  auto* renderer = object->AddComponent<ShapeRenderer>();
  renderer->SetSharedMaterial(Material::Create());
  Frames(1);
  // Keeps the changer from starting its loop until the gradient and speed below are set;
  // activating the object then starts it.
  object->SetActive(false);
  auto* changer = object->AddComponent<MaterialColorChanger>();
  changer->colorGradient = Gradient({GradientColorKey({0, 0, 0, 1}, 0), GradientColorKey({1, 1, 1, 1}, 1)}, {});
  // A speed of 0.5 makes the sweep last 1 / 0.5 = 2 s, so each 0.25 s frame moves it on by 0.125.
  changer->colorChangeSpeed = 0.5f;
  object->SetActive(true);  // the loop's first step runs now, with the last frame's 0.25 s
  auto red = [&] { return renderer->MaterialInstance()->Color().r; };
  EXPECT_FLOAT_EQ(red(), 0.125f);
  Frames(6);
  EXPECT_FLOAT_EQ(red(), 0.875f);
  Frames(1);
  EXPECT_FLOAT_EQ(red(), 1.0f) << "the end after 2 s of game time";
  Frames(1);
  EXPECT_FLOAT_EQ(red(), 0.0f) << "one frame at the end, then from the start";

  // Two steps from the start put red at 0.25. Had the sweep merely paused, it would show 0.375
  // after being enabled again, not the 0.125 expected below.
  Frames(2);
  changer->SetEnabled(false);
  const float held = red();
  Frames(2);
  EXPECT_FLOAT_EQ(red(), held) << "stopped while disabled";
  changer->SetEnabled(true);
  EXPECT_FLOAT_EQ(red(), 0.125f) << "restarts from the gradient's start";
}

TEST_F(ColorEffectsTest, NoiseStrengthSwingsToTheMaxRestsTenSecondsAndSwingsBack) {
  GameObject* object = GameObject::Create("Smoke");
  auto* particles = object->AddComponent<ParticleSystem>();
  particles->noise.strength = 0;
  auto* controller = object->AddComponent<Components::ParticlesParameterController>();
  Components::ControlledParameter parameter;
  parameter.MinValue = 1;
  parameter.MaxValue = 3;
  parameter.LerpTime = 1;
  // Only the first entry drives the noise; the second would show itself by pulling the strength
  // towards 9.
  controller->controlledParameters = {parameter, Components::ControlledParameter{"ignored", 9, 9, 1}};
  Frames(1);  // Start runs, the first step uses this frame's 0.25 s
  // The first leg starts from the strength found, 0, and not from MinValue: 0 + (3 - 0) * 0.25 =
  // 0.75.
  EXPECT_FLOAT_EQ(particles->noise.strength, 0.75f);
  Frames(3);
  EXPECT_FLOAT_EQ(particles->noise.strength, 3.0f);
  Frames(40);  // ten seconds of rest
  EXPECT_FLOAT_EQ(particles->noise.strength, 3.0f);
  Frames(2);
  EXPECT_LT(particles->noise.strength, 3.0f);
  // Six frames after the rest, 1.5 s, cover the one-second leg back.
  Frames(4);
  EXPECT_FLOAT_EQ(particles->noise.strength, 1.0f) << "the second leg goes to the minimum";
}

TEST_F(ColorEffectsTest, SetColorFadesParticlesOutOverTheirLifeAndRecoloursTheLiveOnes) {
  GameObject* object = GameObject::Create("Sparks");
  auto* particles = object->AddComponent<ParticleSystem>();
  particles->Emit(3);
  const Color color{0.3f, 0.6f, 0.9f, 1};
  ParticleSystemUtils::SetColor(*particles, color);
  const Gradient& gradient = particles->colorOverLifetime.color;
  EXPECT_TRUE(particles->colorOverLifetime.enabled);
  ASSERT_EQ(gradient.ColorKeys().size(), 1u);
  EXPECT_FLOAT_EQ(gradient.Evaluate(0).a, 1);
  EXPECT_FLOAT_EQ(gradient.Evaluate(1).a, 0);
  for (const Particle& particle : particles->Particles()) {
    // The comparison is exact, so the expected colour goes through Color32 and back to take on
    // whatever rounding that brings.
    EXPECT_EQ(particle.startColor, Color32::From(color).ToColor());
  }
}

}  // namespace
}  // namespace tuft::Utilities::AlphaAnimation
