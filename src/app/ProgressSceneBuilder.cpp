#include "app/ProgressSceneBuilder.h"


#include "boosters/RewardWindowFactory.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonData.h"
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

bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::string problem;
  if (JsonData::ReadFile(file, text, problem)) return true;
  error = JsonData::Message(file, {"", problem});
  return false;
}

// The balance at the top of the screen, with the floating "+" labels flying into it.
void BuildMoneyView(Transform& canvas) {
  Text* label = UiFactory::CreateText("Money", canvas, "0", 72, {700, 100});
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  RectTransform::Of(label->gameObject()).Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {700, 100}, {0, -36});

  GameObject* partTemplates = GameObject::CreateTemplate("Money Parts");
  Text* part = UiFactory::CreateText("MoneyPart", partTemplates->transform(), "", 48, {400, 70});
  part->SetAlignment(TextAnchor::MiddleCenter);
  part->SetRaycastTarget(false);

  GameObject& object = label->gameObject();
  object.SetActive(false);
  auto* view = object.AddComponent<ScoreView>();
  view->scoreText = label;
  view->scorePartParent = &canvas;
  view->scorePartPrefab = part;
  view->scorePartCenterOffset = {0, -60};
  view->offsetRandomBox = {240, 80};
  view->scorePartsOffset = {0, -260};
  view->angleRandomRange = 10;
  // With every drone out, incomes arrive over a hundred times a second: one label every tenth of
  // a second carries what came in since the last, and the flight stays readable.
  view->deltaAddTime = 0.1f;
  view->scorePartsColorInMove = Gradient::Solid(Color(1, 0.95f, 0.55f, 1));
  view->scoreFormat = "${0}";
  view->scorePartFormat = "+{0}";
  object.SetActive(true);
}

}  // namespace

bool ProgressSceneBuilder::Load(const std::filesystem::path& dataDir, std::size_t stageCount,
                                std::string& error) {
  auto tables = LevelTableLoader::LoadDirectory(dataDir / kLevelFolder, stageCount, error);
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
  BuildMoneyView(root);
  std::string error;

  GameObject* levelObject = GameObject::Create("Global Level", &scene);
  levelObject->SetActive(false);
  auto* level = levelObject->AddComponent<LevelController>();
  level->settingsData = tables_;
  if (!LevelSettings::Apply(*level, levelSettings_, levelSettingsFile_.string(), error)) {
    Log::Error(error);
  }
  BuildLevelBar(root, *level);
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
