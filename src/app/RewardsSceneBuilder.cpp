#include "app/RewardsSceneBuilder.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "app/BoosterSceneBuilder.h"
#include "app/FieldSceneBuilder.h"
#include "boosters/Bonus.h"
#include "boosters/BonusTemplates.h"
#include "boosters/BonusesController.h"
#include "boosters/FlyingMoney.h"
#include "boosters/GrowBuster.h"
#include "boosters/IncomeBusterButton.h"
#include "boosters/RewardWindowFactory.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/RoundedBoxSprite.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/GameController.h"
#include "utilities/InvisibleRaycastTarget.h"
#include "utilities/particles/ParticleTemplateLoader.h"

namespace tuft {
namespace {

constexpr Vector2 kButtonSize{190, 190};
constexpr float kButtonHeight = 260;  // above the canvas's vertical middle, as the income booster
const Color kRainIdle(0.30f, 0.62f, 0.95f, 1);
const Color kRainActive(0.22f, 0.45f, 0.86f, 1);
const Color kShowTimeShade(0, 0, 0, 0.45f);
const Color kCoinColor(1.0f, 0.80f, 0.18f, 1);
constexpr Vector2 kCoinSize{170, 170};
constexpr float kFlightY = 520;       // above the canvas's middle: over the upper field
constexpr float kFlightHalfWidth = 700;  // starts and ends off the 1080-wide canvas
constexpr float kAwaySeconds = 0.3f;
// The rain starts at the upper edge of the field and falls down the screen across it.
constexpr Vector3 kRainOrigin{0, 6, 11};

std::shared_ptr<Sprite> Disc() { return RoundedBoxSprite(128, 128, 64); }

Text* Label(std::string name, Transform& parent, std::string text, int fontSize, Vector2 size,
            Vector2 at) {
  Text* label = UiFactory::CreateText(std::move(name), parent, std::move(text), fontSize, size);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color::White());
  label->SetRaycastTarget(false);
  RectTransform::Of(label->gameObject()).SetAnchoredPosition(at);
  return label;
}

Image* Face(std::string name, Transform& parent, const std::shared_ptr<Sprite>& disc, Color color) {
  Image* image = UiFactory::CreateImage(std::move(name), parent, color, kButtonSize);
  image->SetSprite(disc);
  image->SetRaycastTarget(false);
  return image;
}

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

ParticleSystem* BuildRain(Scene& scene, const std::filesystem::path& folder,
                          const std::string& name) {
  std::string error;
  ParticleSystem* loaded =
      Utilities::Particles::ParticleTemplateLoader::Load(folder / (name + ".json"), name, error);
  if (!loaded) {
    Log::Error("[RewardsSceneBuilder - Build] " + error + "; the grow booster shows no rain.");
    return nullptr;
  }
  GameObject* rain = GameObject::Create("Rain", &scene);
  rain->transform().SetPosition(kRainOrigin);
  // The emitter's up points down the screen, so the drops stream across the field.
  rain->transform().SetEulerAngles({-90, 0, 0});
  GameObject* system = Instantiate(loaded->gameObject(), &rain->transform());
  system->SetName(name);
  Destroy(&loaded->gameObject());
  return system->GetComponent<ParticleSystem>();
}

GrowBuster* BuildGrowBuster(Scene& scene, Transform& hud, const GrowBusterSettings& s,
                            const std::filesystem::path& particleFolder) {
  const std::shared_ptr<Sprite> disc = Disc();
  GameObject* root = UiFactory::CreateObject(RewardsSceneBuilder::kGrowBusterName, hud, kButtonSize);
  root->SetActive(false);
  auto& rect = RectTransform::Of(*root);
  rect.Place({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, kButtonSize, {s.xHide, kButtonHeight});
  root->AddComponent<InvisibleRaycastTarget>();
  auto* button = root->AddComponent<Button>();

  Image* idle = Face("Idle", root->transform(), disc, kRainIdle);
  Label("Multiplier", idle->transform(), Multiplier(s.normalMultiplier), 76, {170, 100}, {0, 12});
  Label("Caption", idle->transform(), TranslatedOr("grow_booster", "rain"), 28, {170, 40},
        {0, -52});
  Image* shade = Face("ShowTime", root->transform(), disc, kShowTimeShade);
  shade->SetType(Image::ImageType::Filled);
  shade->SetFillMethod(Image::FillMethod::Radial360);
  shade->SetFillAmount(0);

  Image* active = Face("Active", root->transform(), disc, kRainActive);
  Text* countdown = Label("Timer", active->transform(), "01:00", 50, {180, 70}, {0, -18});
  Label("Caption", active->transform(), TranslatedOr("grow_booster", "rain"), 30, {170, 50},
        {0, 38});
  active->gameObject().SetActive(false);

  // Without its window (the template is missing, logged) the button is offered but answers nothing.
  SimpleAndRewardWindow* window = BuildRewardWindow(hud, RewardsSceneBuilder::kGrowWindowName);
  if (window) LabelGrowWindow(*window, s);

  auto* booster = root->AddComponent<GrowBuster>();
  s.ApplyTo(*booster);
  booster->rect = &rect;
  booster->button = button;
  booster->viewProgressMask = shade;
  booster->text = countdown;
  booster->icon = &idle->gameObject();
  booster->timer = &active->gameObject();
  booster->rain = BuildRain(scene, particleFolder, s.rain);
  booster->window = window;
  // Under every window of the HUD, which then cover it.
  root->transform().SetAsFirstSibling();
  root->SetActive(true);
  return booster;
}

// Waits off-screen; "Show" flies it across the upper field in showTime, "Hide" shrinks it away.
std::shared_ptr<AnimatorController> FlightAnimation(float showTime) {
  auto controller = std::make_shared<AnimatorController>("FlyingMoney");
  controller->AddParameter(FlyingMoney::kShowTrigger, AnimatorParameterType::Trigger);
  controller->AddParameter(FlyingMoney::kHideTrigger, AnimatorParameterType::Trigger);
  auto place = [](Animator& animator, float x, float y, float scale) {
    RectTransform::Of(animator.gameObject()).SetAnchoredPosition({x, y});
    animator.transform().SetLocalScale({scale, scale, 1});
  };
  controller->AddClip({"Wait", 0, false, [place](Animator& a, float) {
                         place(a, -kFlightHalfWidth - 100, kFlightY, 1);
                       }});
  controller->AddClip({"Flight", showTime, false, [place](Animator& a, float t) {
                         const float bob = 70 * std::sin(4 * std::numbers::pi_v<float> * t);
                         place(a, -kFlightHalfWidth + 2 * kFlightHalfWidth * t, kFlightY + bob, 1);
                       }});
  controller->AddClip({"Away", kAwaySeconds, false, [](Animator& a, float t) {
                         a.transform().SetLocalScale({1 - t, 1 - t, 1});
                       }});
  controller->AddState({"Waiting", "Wait"});
  controller->AddState({"Flying", "Flight"});
  controller->AddState({"Leaving", "Away"});
  using Mode = AnimatorConditionMode;
  controller->AddTransition({"Waiting", "Flying", {{Mode::If, FlyingMoney::kShowTrigger}}});
  controller->AddTransition({"Flying", "Leaving", {{Mode::If, FlyingMoney::kHideTrigger}}});
  // A "Hide" while waiting is used up here instead of cutting short the next flight.
  controller->AddTransition({"Waiting", "Leaving", {{Mode::If, FlyingMoney::kHideTrigger}}});
  controller->AddTransition({"Flying", "Waiting", {}, true, 1});
  controller->AddTransition({"Leaving", "Waiting", {}, true, 1});
  return controller;
}

FlyingMoney* BuildFlyingMoney(Transform& hud, const FlyingMoneySettings& s) {
  GameObject* root = UiFactory::CreateObject(RewardsSceneBuilder::kFlyingMoneyName, hud, kCoinSize);
  root->SetActive(false);
  RectTransform::Of(*root).SetAnchoredPosition({-kFlightHalfWidth - 100, kFlightY});
  Image* coin = root->AddComponent<Image>();
  coin->SetColor(kCoinColor);
  coin->SetSprite(Disc());
  auto* button = root->AddComponent<Button>();
  Image* inner = UiFactory::CreateImage("Inner", root->transform(), Color(0.93f, 0.62f, 0.08f, 1),
                                        {124, 124});
  inner->SetSprite(Disc());
  inner->SetRaycastTarget(false);
  Label("Sign", root->transform(), "$", 86, {150, 120}, {0, 0});

  SimpleAndRewardWindow* window = BuildRewardWindow(hud, RewardsSceneBuilder::kFlyingWindowName);
  if (window && window->labelText && window->descriptionText) {
    window->labelText->SetText(TranslatedOr("flying_money_title", "Flying money!"));
    window->descriptionText->SetText(TranslatedOr(
        "flying_money_description", "Take it now, or watch a video for twice as much."));
  }

  auto* money = root->AddComponent<FlyingMoney>();
  s.ApplyTo(*money);
  money->animator = root->AddComponent<Animator>(FlightAnimation(s.showTime));
  money->window = window;
  Ref<FlyingMoney> target = money;
  button->onClick.Add([target] {
    if (FlyingMoney* m = target.Get()) m->OnTouch();
  });
  root->transform().SetAsFirstSibling();
  root->SetActive(true);
  return money;
}

void BuildBonuses(Scene& scene, const BonusData& data, const std::filesystem::path& folder) {
  GameObject* object = GameObject::Create(RewardsSceneBuilder::kBonusesName, &scene);
  auto* controller = object->AddComponent<BonusesController>();
  controller->spawnOffset = data.spawnOffset;
  controller->upPower = data.upPower;
  controller->sidePower = data.sidePower;
  for (const BonusKindData& kind : data.kinds) {
    const BonusTemplateData* pickup = data.FindTemplate(kind.templateName);
    if (!pickup) continue;
    BonusesController::BonusSettings settings;
    settings.prefab = BonusTemplates::BuildPickup(*pickup, folder);
    settings.minTimeDelay = kind.minTimeDelay;
    settings.maxTimeDelay = kind.maxTimeDelay;
    settings.requiredStage = kind.requiredStage;
    controller->prefabs.push_back(settings);
  }
}

}  // namespace

bool RewardsSceneBuilder::Load(const std::filesystem::path& dataDir, std::string& error) {
  particleFolder_ = dataDir / FieldSceneBuilder::kParticleTemplates;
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
  if (!BonusData::Load(dataDir, bonuses_, problem)) note(problem);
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
  if (grow_) BuildGrowBuster(scene, hud->transform(), *grow_, particleFolder_);
  if (flying_) BuildFlyingMoney(hud->transform(), *flying_);
  BuildBonuses(scene, bonuses_, particleFolder_);
}

void RewardsSceneBuilder::LinkController(GameController& controller) {
  if (FlyingMoney* money = FindObjectOfType<FlyingMoney>()) money->gameController = &controller;
}

}  // namespace tuft
