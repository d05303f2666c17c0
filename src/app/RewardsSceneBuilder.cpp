#include "app/RewardsSceneBuilder.h"

#include <cmath>

#include "app/BoosterSceneBuilder.h"
#include "boosters/FlyingMoney.h"
#include "boosters/GrowBuster.h"
#include "boosters/IncomeBusterButton.h"
#include "boosters/RewardWindowFactory.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"

namespace tuft {
namespace {

constexpr const char* kFlightClip = "Flight";

std::string Multiplier(float value) {
  const float rounded = std::round(value * 10) / 10;
  std::string text = std::to_string(rounded);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return "x" + text;
}

std::string Duration(float seconds) {
  return MinutesSecondsText(TimeSpan::FromSeconds(static_cast<double>(seconds)));
}

// The captions say what each choice gives: its speed-up and for how long.
void LabelGrowWindow(SimpleAndRewardWindow& window, const GrowBusterSettings& s) {
  if (!window.labelText || !window.descriptionText || !window.simpleButtonText ||
      !window.rewardButtonText) {
    return;
  }
  const float rewardMultiplier = s.useMultiplier ? s.rewardMultiplier : s.normalMultiplier;
  const float rewardTime = s.useMultiplier ? s.normalTimeAction : s.rewardTimeAction;
  const std::string start = TranslatedOr("start", "Start");
  window.labelText->SetText(TranslatedOr("grow_booster_title", "Rain booster"));
  window.descriptionText->SetText(TranslatedOr(
      "grow_booster_description",
      "The grass grows back faster while it rains. Watch a video for even faster growth."));
  window.simpleButtonText->SetText(start + "\n" + Multiplier(s.normalMultiplier) + " " +
                                   Duration(s.normalTimeAction));
  window.rewardButtonText->SetText(start + "\n" + Multiplier(rewardMultiplier) + " " +
                                   Duration(rewardTime));
}

// The booster's button, faces and rain come from the scene file; here it gets its tuned values,
// its window and the labels that name its multiplier.
void CompleteGrowBuster(GrowBuster& booster, Transform& hud, const GrowBusterSettings& s) {
  s.ApplyTo(booster);
  if (auto* frame = booster.rect.Get()) {
    frame->SetAnchoredPosition({s.xHide, frame->AnchoredPosition().y});
  }
  if (GameObject* icon = booster.icon.Get()) {
    if (GameObject* label = icon->FindChild("Multiplier")) {
      if (auto* text = label->GetComponent<Text>()) text->SetText(Multiplier(s.normalMultiplier));
    }
  }
  // Without its window (the template is missing, logged) the button is offered but answers nothing.
  SimpleAndRewardWindow* window = BuildRewardWindow(hud, RewardsSceneBuilder::kGrowWindowName);
  if (window) LabelGrowWindow(*window, s);
  booster.window = window;
}

// The pickup, its look and its flight come from the scene file and data/animations/; the flight's
// clip is played at the speed that makes it last showTime.
void CompleteFlyingMoney(FlyingMoney& money, Transform& hud, const FlyingMoneySettings& s) {
  s.ApplyTo(money);
  if (Animator* animator = money.animator.Get()) {
    const float clip = animator->GetAnimationLength(kFlightClip);
    if (clip > 0) animator->SetSpeed(clip / s.showTime);
  }
  SimpleAndRewardWindow* window = BuildRewardWindow(hud, RewardsSceneBuilder::kFlyingWindowName);
  if (window && window->labelText && window->descriptionText) {
    window->labelText->SetText(TranslatedOr("flying_money_title", "Flying money!"));
    window->descriptionText->SetText(TranslatedOr(
        "flying_money_description", "Take it now, or watch a video for twice as much."));
  }
  money.window = window;
}

}  // namespace

bool RewardsSceneBuilder::Load(const std::filesystem::path& dataDir, std::string& error) {
  std::string problems;
  auto note = [&problems](const std::string& lines) {
    problems += (problems.empty() ? "" : "\n") + lines;
  };
  std::string problem;
  GrowBusterSettings grow;
  grow_.reset();
  if (GrowBusterSettings::Load(dataDir, grow, problem)) {
    grow_ = grow;
  } else {
    note(problem);
  }
  FlyingMoneySettings flying;
  flying_.reset();
  if (FlyingMoneySettings::Load(dataDir, flying, problem)) {
    flying_ = flying;
  } else {
    note(problem);
  }
  if (problems.empty()) return true;
  error = problems;
  return false;
}

void RewardsSceneBuilder::Build(Scene& scene) const {
  GameObject* hud = nullptr;
  for (const auto& root : scene.Roots()) {
    if (root->Name() == BoosterSceneBuilder::kHudCanvasName) hud = root.get();
  }
  if (!hud) {
    Log::Error(std::string("[RewardsSceneBuilder - Build] No \"") +
               BoosterSceneBuilder::kHudCanvasName + "\" in the scene: build the progress part "
               "first.");
    return;
  }
  // A piece whose data has a problem is left out of the game (its lines were logged at loading).
  if (GrowBuster* booster = FindObjectOfType<GrowBuster>(true)) {
    if (grow_) {
      CompleteGrowBuster(*booster, hud->transform(), *grow_);
    } else {
      Destroy(&booster->gameObject());
    }
  }
  if (FlyingMoney* money = FindObjectOfType<FlyingMoney>(true)) {
    if (flying_) {
      CompleteFlyingMoney(*money, hud->transform(), *flying_);
    } else {
      Destroy(&money->gameObject());
    }
  }
}

void RewardsSceneBuilder::LinkController(GameController& controller) {
  if (FlyingMoney* money = FindObjectOfType<FlyingMoney>()) money->gameController = &controller;
}

}  // namespace tuft
