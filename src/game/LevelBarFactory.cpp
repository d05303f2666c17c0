/*
 * Builds a controller with two states, one clip each, and lets a single bool parameter switch
 * between them, so the holder of the animator only sets that bool.
 */
#include "game/LevelBarFactory.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"

namespace tuft {

namespace {

constexpr float kPulseSeconds = 0.9f;
constexpr float kPulseGrowth = 0.07f;

}  // namespace

// The level-up button breathes while a level waits to be collected and rests otherwise.
std::shared_ptr<AnimatorController> LevelUpButtonAnimation() {
  auto controller = std::make_shared<AnimatorController>("LevelUpButton");
  controller->AddParameter("Active", AnimatorParameterType::Bool, 0);
  // Resting writes the scale as well, so a button stopped in mid-swell returns to scale 1.
  controller->AddClip({"Rest", kPulseSeconds, false, [](Animator& animator, float) {
                         animator.transform().SetLocalScale({1, 1, 1});
                       }});
  controller->AddClip({"Pulse", kPulseSeconds, true, [](Animator& animator, float t) {
                         // Squaring the sine keeps the scale at 1 or above and gives two swells
                         // while t goes from 0 to 1: at 0.25 and 0.75 it is 1.07, at 0 and 0.5 it
                         // is 1.
                         const float wave = std::sin(2 * std::numbers::pi_v<float> * t);
                         const float scale = 1 + kPulseGrowth * wave * wave;
                         animator.transform().SetLocalScale({scale, scale, 1});
                       }});
  controller->AddState({"Inactive", "Rest"});
  controller->AddState({"Active", "Pulse"});
  controller->AddTransition({"Inactive", "Active", {{AnimatorConditionMode::If, "Active"}}});
  controller->AddTransition({"Active", "Inactive", {{AnimatorConditionMode::IfNot, "Active"}}});
  return controller;
}

}  // namespace tuft
