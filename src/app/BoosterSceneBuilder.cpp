#include "app/BoosterSceneBuilder.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <nlohmann/json.hpp>

#include "boosters/IncomeBusterButton.h"
#include "boosters/RewardWindowFactory.h"
#include "engine/backend/DumpSections.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/RoundedBoxSprite.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/TutorialController.h"
#include "utilities/InvisibleRaycastTarget.h"

namespace tuft {
namespace {

using json = nlohmann::json;

constexpr Vector2 kButtonSize{190, 190};
constexpr float kButtonEdgeGap = 24;
constexpr float kButtonHeight = 260;  // above the canvas's vertical middle
const Color kIdleColor(0.98f, 0.74f, 0.18f, 1);
const Color kActiveColor(0.36f, 0.80f, 0.33f, 1);
constexpr float kAppearSeconds = 0.25f;
constexpr float kSwipeSeconds = 1.8f;
constexpr float kSwipeHalfWidth = 260;
constexpr int kTutorialSortingOrder = 5;  // over the field, under the HUD (10)

// A white disc with a smooth edge, tinted by the images that show it.
std::shared_ptr<Sprite> DiscSprite() {
  constexpr int kSide = 128;
  return RoundedBoxSprite(kSide, kSide, kSide / 2);
}

Text* Label(std::string name, Transform& parent, std::string text, int fontSize, Vector2 size,
            Vector2 at) {
  Text* label = UiFactory::CreateText(std::move(name), parent, std::move(text), fontSize, size);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color::White());
  label->SetRaycastTarget(false);
  RectTransform::Of(label->gameObject()).SetAnchoredPosition(at);
  return label;
}

// A face of the button: an object filling it with a coloured disc that takes no presses.
Image* Disc(std::string faceName, Transform& button, const std::shared_ptr<Sprite>& disc,
            Color color) {
  GameObject* face = UiFactory::CreateObject(std::move(faceName), button, kButtonSize);
  Image* image = UiFactory::CreateImage("Disc", face->transform(), color, kButtonSize);
  image->SetSprite(disc);
  image->SetRaycastTarget(false);
  return image;
}

// Grows the button in when it is offered and shrinks it away when no video is ready.
std::shared_ptr<AnimatorController> ButtonAnimation() {
  auto controller = std::make_shared<AnimatorController>("IncomeBuster");
  controller->AddParameter(IncomeBusterButton::kShowParameter, AnimatorParameterType::Bool, 1);
  auto scaleTo = [](bool growing) {
    return [growing](Animator& animator, float t) {
      const float eased = 1 - (1 - t) * (1 - t);
      const float scale = growing ? eased : 1 - eased;
      animator.transform().SetLocalScale({scale, scale, 1});
    };
  };
  controller->AddClip({"Appear", kAppearSeconds, false, scaleTo(true)});
  controller->AddClip({"Disappear", kAppearSeconds, false, scaleTo(false)});
  controller->AddState({"Shown", "Appear"});
  controller->AddState({"Hidden", "Disappear"});
  controller->AddTransition(
      {"Shown", "Hidden", {{AnimatorConditionMode::IfNot, IncomeBusterButton::kShowParameter}}});
  controller->AddTransition(
      {"Hidden", "Shown", {{AnimatorConditionMode::If, IncomeBusterButton::kShowParameter}}});
  return controller;
}

IncomeBusterButton* BuildButton(Transform& hud, const std::shared_ptr<Sprite>& disc) {
  GameObject* root = UiFactory::CreateObject(BoosterSceneBuilder::kButtonName, hud, kButtonSize);
  root->SetActive(false);
  RectTransform::Of(*root).Place({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, kButtonSize,
                                 {-kButtonEdgeGap, kButtonHeight});
  // The press area draws nothing; each face brings its own disc.
  root->AddComponent<InvisibleRaycastTarget>();
  auto* button = root->AddComponent<Button>();

  GameObject* idle = Disc("Idle", root->transform(), disc, kIdleColor)->gameObject().Parent();
  Label("Multiplier", idle->transform(), "x2", 80, {170, 100}, {0, 12});
  Label("Caption", idle->transform(), TranslatedOr("income_booster", "income"), 26, {170, 40},
        {0, -52});

  GameObject* active = Disc("Active", root->transform(), disc, kActiveColor)->gameObject().Parent();
  Text* timer = Label("Timer", active->transform(), "05:00", 50, {180, 70}, {0, -18});
  Label("Multiplier", active->transform(), "x2", 40, {170, 50}, {0, 38});
  active->SetActive(false);

  auto* animator = root->AddComponent<Animator>(ButtonAnimation());
  auto* booster = root->AddComponent<IncomeBusterButton>();
  booster->button = button;
  booster->timer = timer;
  booster->disableParent = idle;
  booster->enableParent = active;
  booster->animator = animator;
  // The button sits under every window of the HUD, which then cover it.
  root->transform().SetAsFirstSibling();
  root->SetActive(true);
  return booster;
}

// A fingertip sweeping to and fro across the field while the line below it breathes.
std::shared_ptr<AnimatorController> HintAnimation() {
  auto controller = std::make_shared<AnimatorController>(TutorialController::kIdleState);
  controller->AddClip({"Swipe", kSwipeSeconds, true, [](Animator& animator, float t) {
                         const float phase = 2 * std::numbers::pi_v<float> * t;
                         if (GameObject* finger = animator.gameObject().FindChild("Finger")) {
                           RectTransform::Of(*finger).SetAnchoredPosition(
                               {kSwipeHalfWidth * std::sin(phase), 40 * std::cos(2 * phase)});
                         }
                         if (GameObject* line = animator.gameObject().FindChild("Hint")) {
                           const float scale = 1 + 0.04f * std::cos(phase);
                           line->transform().SetLocalScale({scale, scale, 1});
                         }
                       }});
  controller->AddState({TutorialController::kIdleState, "Swipe"});
  return controller;
}

TutorialController* BuildTutorial(Scene& scene, const std::shared_ptr<Sprite>& disc) {
  Canvas* canvas =
      UiFactory::CreateCanvas("Tutorial Canvas", &scene, {1080, 1920}, 0, kTutorialSortingOrder);
  GameObject* root = UiFactory::CreateObject(BoosterSceneBuilder::kTutorialName, canvas->transform(),
                                             {1000, 600});
  root->SetActive(false);
  // Over the middle of the field, which sits above the upgrade list.
  RectTransform::Of(*root).SetAnchoredPosition({0, 260});

  Image* finger = UiFactory::CreateImage("Finger", root->transform(), Color(0.96f, 0.96f, 0.92f),
                                         {120, 120});
  finger->SetSprite(disc);
  finger->SetRaycastTarget(false);
  Image* tip = UiFactory::CreateImage("Tip", finger->transform(), Color(0.62f, 0.64f, 0.6f),
                                      {56, 56});
  tip->SetSprite(disc);
  tip->SetRaycastTarget(false);
  Image* backdrop = UiFactory::CreateImage("Backdrop", root->transform(), Color(0, 0, 0, 0.35f),
                                           {820, 100});
  backdrop->SetRaycastTarget(false);
  RectTransform::Of(backdrop->gameObject()).SetAnchoredPosition({0, -200});
  Text* hint = Label("Hint", root->transform(), TranslatedOr("drag_to_cut", "Drag to cut the grass"),
                     64, {1000, 110}, {0, -200});
  // The controller shows the hint's tree itself, and only to a player who has not passed it.
  finger->gameObject().SetActive(false);
  backdrop->gameObject().SetActive(false);
  hint->gameObject().SetActive(false);

  root->AddComponent<Animator>(HintAnimation());
  auto* tutorial = root->AddComponent<TutorialController>();
  root->SetActive(true);
  return tutorial;
}

const char* StateName(IncomeBusterButton::StateType state) {
  switch (state) {
    case IncomeBusterButton::StateType::Show: return "Show";
    case IncomeBusterButton::StateType::Timer: return "Timer";
    case IncomeBusterButton::StateType::Hide: return "Hide";
  }
  return "?";
}

json BoosterDump(const Ref<IncomeBusterButton>& booster) {
  const IncomeBusterButton* b = booster.Get();
  if (!b) return json::object();
  json dump = {{"state", StateName(b->State())},
               {"active", b->IsActive()},
               {"multiplier", b->Multiplier()},
               {"idleFace", b->disableParent && b->disableParent->ActiveSelf()},
               {"activeFace", b->enableParent && b->enableParent->ActiveSelf()}};
  dump["countdown"] = b->timer ? json(b->timer->GetText()) : json(nullptr);
  return dump;
}

json TutorialDump(const Ref<TutorialController>& tutorial) {
  const TutorialController* t = tutorial.Get();
  return {{"passed", TutorialController::PlayerPassedTutorial()},
          {"shown", t && t->gameObject().ActiveInHierarchy()},
          {"taps", t ? t->countClick : 0}};
}

}  // namespace

void BoosterSceneBuilder::Build(Scene& scene) {
  Transform* hud = nullptr;
  for (const auto& root : scene.Roots()) {
    if (root->Name() == kHudCanvasName) hud = &root->transform();
  }
  if (!hud) {
    Log::Error(std::string("[BoosterSceneBuilder - Build] No \"") + kHudCanvasName +
               "\" in the scene: build the progress part first.");
    return;
  }
  const std::shared_ptr<Sprite> disc = DiscSprite();
  Ref<IncomeBusterButton> booster = BuildButton(*hud, disc);
  Ref<TutorialController> tutorial = BuildTutorial(scene, disc);
  // The rating window is the designer's template, over everything else on the canvas.
  InstantiateTemplate(kRateWindowTemplate, *hud, kRateWindowName);

  // A writer for the same name replaces the last scene's, so every load keeps one of each.
  DumpSections::Add("booster", [booster] { return BoosterDump(booster); });
  DumpSections::Add("tutorial", [tutorial] { return TutorialDump(tutorial); });
}

}  // namespace tuft
