#include "app/ProgressSceneBuilder.h"

#include <fstream>
#include <sstream>

#include "boosters/RewardWindowFactory.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/LevelBarFactory.h"
#include "game/LevelController.h"
#include "game/LevelSettings.h"
#include "game/OfflineIncomeController.h"
#include "game/OfflineIncomeSettings.h"
#include "ui/ScoreView.h"

namespace tuft {
namespace {

constexpr Vector2 kMoneySize{700, 100};
constexpr float kMoneyTop = 36;  // from the top of the screen to the balance's top edge

bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read; reinstall the game data.";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// The balance at the top of the screen.
ScoreView* BuildMoneyView(Transform& canvas) {
  Text* label = UiFactory::CreateText("Money", canvas, "0", 72, kMoneySize);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  RectTransform::Of(label->gameObject())
      .Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, kMoneySize, {0, -kMoneyTop});

  GameObject& object = label->gameObject();
  object.SetActive(false);
  auto* view = object.AddComponent<ScoreView>();
  view->scoreText = label;
  view->scoreFormat = "${0}";
  view->scorePartFormat = "+{0}";
  object.SetActive(true);
  return view;
}

// The floating "+" labels: a layer of their own centred on the balance, so that they rise from
// just below the level bar into the balance. Built after the bar and before every window of the
// canvas, they fly over the bar and under the windows.
void BuildMoneyParts(Transform& canvas, ScoreView& view) {
  GameObject* layer = UiFactory::CreateObject("MoneyParts", canvas, {0, 0});
  RectTransform::Of(*layer).Place({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0},
                                  {0, -kMoneyTop - kMoneySize.y / 2});

  GameObject* partTemplates = GameObject::CreateTemplate("Money Parts");
  Text* part = UiFactory::CreateText("MoneyPart", partTemplates->transform(), "", 48, {400, 70});
  part->SetAlignment(TextAnchor::MiddleCenter);
  part->SetRaycastTarget(false);

  view.scorePartParent = &layer->transform();
  view.scorePartPrefab = part;
  view.scorePartCenterOffset = {0, -20};
  view.scorePartsOffset = {0, -300};
  view.offsetRandomBox = {220, 20};
  view.angleRandomRange = 8;
  // A label every 0.4 s rising for 0.8 s: at most two in the air, half the way apart, so none
  // covers another; each carries what came in since the last.
  view.deltaAddTime = 0.4f;
  view.partMoveTime = 0.8f;
  view.scorePartsColorInMove =
      Gradient({{Color(1, 0.95f, 0.55f), 0}}, {{0.4f, 0}, {1, 0.15f}, {1, 0.7f}, {0, 1}});
}

}  // namespace

bool ProgressSceneBuilder::Load(const std::filesystem::path& dataDir, std::string& error) {
  auto tables = LevelTableLoader::LoadDirectory(dataDir / kLevelFolder, error);
  if (!tables) return false;
  tables_ = std::move(*tables);
  levelSettingsFile_ = dataDir / kLevelSettingsFile;
  offlineSettingsFile_ = dataDir / kOfflineSettingsFile;
  if (!ReadText(levelSettingsFile_, levelSettings_, error)) return false;
  if (!ReadText(offlineSettingsFile_, offlineSettings_, error)) return false;

  // Settings are checked now, on a template that runs no hooks, so a broken file stops the start.
  GameObject* probe = GameObject::CreateTemplate("Settings Check");
  bool ok = LevelSettings::Apply(*probe->AddComponent<LevelController>(), levelSettings_,
                                 levelSettingsFile_.string(), error) &&
            OfflineIncomeSettings::Apply(*probe->AddComponent<OfflineIncomeController>(),
                                         offlineSettings_, offlineSettingsFile_.string(), error);
  DestroyImmediate(probe);
  return ok;
}

void ProgressSceneBuilder::Build(Scene& scene) const {
  Canvas* canvas = UiFactory::CreateCanvas("Hud Canvas", &scene, {1080, 1920}, 0, 10);
  Transform& root = canvas->transform();
  ScoreView* moneyView = BuildMoneyView(root);
  std::string error;

  GameObject* levelObject = GameObject::Create("Global Level", &scene);
  levelObject->SetActive(false);
  auto* level = levelObject->AddComponent<LevelController>();
  level->settingsData = tables_;
  if (!LevelSettings::Apply(*level, levelSettings_, levelSettingsFile_.string(), error)) {
    Log::Error(error);
  }
  BuildLevelBar(root, *level);
  BuildMoneyParts(root, *moneyView);
  level->window = BuildRewardWindow(root, "LevelUpWindow");

  GameObject* offlineObject = GameObject::Create("Offline Income", &scene);
  offlineObject->SetActive(false);
  auto* offline = offlineObject->AddComponent<OfflineIncomeController>();
  if (!OfflineIncomeSettings::Apply(*offline, offlineSettings_, offlineSettingsFile_.string(),
                                    error)) {
    Log::Error(error);
  }
  offline->offlineWindow = BuildRewardWindow(root, "OfflineWindow");

  levelObject->SetActive(true);
  offlineObject->SetActive(true);
}

}  // namespace tuft
