#include "game/LevelBarFactory.h"

#include <cmath>
#include <numbers>

#include "boosters/RewardWindowFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/LevelController.h"

namespace tuft {

namespace {

const Color kTrackColor(0.10f, 0.16f, 0.10f, 0.85f);
const Color kFillColor(0.55f, 0.86f, 0.30f, 1);
const Color kButtonColor(0.98f, 0.74f, 0.18f, 1);
constexpr Vector2 kBarSize{1000, 180};
constexpr Vector2 kTrackSize{640, 56};
constexpr float kPulseSeconds = 0.9f;
constexpr float kPulseGrowth = 0.07f;

// The level-up button breathes while a level waits to be collected and rests otherwise.
std::shared_ptr<AnimatorController> LevelUpButtonAnimation() {
  auto controller = std::make_shared<AnimatorController>("LevelUpButton");
  controller->AddParameter("Active", AnimatorParameterType::Bool, 0);
  controller->AddClip({"Rest", kPulseSeconds, false, [](Animator& animator, float) {
                         animator.transform().SetLocalScale({1, 1, 1});
                       }});
  controller->AddClip({"Pulse", kPulseSeconds, true, [](Animator& animator, float t) {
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

// Anchored to the top centre of the canvas, below the money display.
GameObject& BuildRoot(Transform& canvas) {
  GameObject* root = UiFactory::CreateObject("LevelBar", canvas, kBarSize);
  RectTransform::Of(*root).Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, kBarSize, {0, -170});
  return *root;
}

}  // namespace

void BuildLevelBar(Transform& canvas, LevelController& level) {
  Transform& bar = BuildRoot(canvas).transform();

  Text* label = UiFactory::CreateText("LevelLabel", bar, "", 40, {300, 56});
  label->SetAlignment(TextAnchor::MiddleLeft);
  label->SetColor(Color::White());
  RectTransform::Of(label->gameObject()).SetAnchoredPosition({-340, 40});

  Image* track = UiFactory::CreateImage("Track", bar, kTrackColor, kTrackSize);
  RectTransform::Of(track->gameObject()).SetAnchoredPosition({-180, -30});
  Image* fill = UiFactory::CreateImage("Fill", track->transform(), kFillColor, kTrackSize);
  fill->SetType(Image::ImageType::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  Text* progress = UiFactory::CreateText("Progress", track->transform(), "", 32, kTrackSize);
  progress->SetAlignment(TextAnchor::MiddleCenter);
  progress->SetColor(Color::White());

  Button* button = UiFactory::CreateButton("LevelUpButton", bar,
                                           TranslatedOr("level_up", "Level up"), {260, 110}, 36);
  if (Image* image = button->gameObject().GetComponent<Image>()) image->SetColor(kButtonColor);
  RectTransform::Of(button->gameObject()).SetAnchoredPosition({330, -10});

  level.label = label;
  level.mask = fill;
  level.progressBar = &fill->transform();
  level.progressText = progress;
  level.levelUpButton = button;
  level.levelUpButtonAnimator = button->gameObject().AddComponent<Animator>(LevelUpButtonAnimation());
  level.levelButtonText = button->gameObject().GetComponentInChildren<Text>(true);
}

}  // namespace tuft
