#include "app/ProgressSceneBuilder.h"


#include "boosters/RewardWindowFactory.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/LevelController.h"
#include "game/LevelSettings.h"
#include "game/OfflineIncomeController.h"
#include "game/OfflineIncomeSettings.h"

namespace tuft {

bool ProgressSceneBuilder::Load(const std::filesystem::path& dataDir, std::size_t stageCount,
                                std::string& error) {
  auto tables = LevelTableLoader::LoadDirectory(dataDir / kLevelFolder, stageCount, error);
  if (!tables) return false;
  tables_ = std::move(*tables);
  levelSettingsFile_ = dataDir / kLevelSettingsFile;
  offlineSettingsFile_ = dataDir / kOfflineSettingsFile;
  if (!JsonData::ReadDataFile(levelSettingsFile_, levelSettings_, error)) return false;
  if (!JsonData::ReadDataFile(offlineSettingsFile_, offlineSettings_, error)) return false;

  // Settings are checked now, on a template that runs no hooks, so a broken file stops the start.
  GameObject* probe = GameObject::CreateTemplate("Settings Check");
  bool ok = LevelSettings::Apply(*probe->AddComponent<LevelController>(), levelSettings_,
                                 levelSettingsFile_.string(), error) &&
            OfflineIncomeSettings::Apply(*probe->AddComponent<OfflineIncomeController>(),
                                         offlineSettings_, offlineSettingsFile_.string(), error);
  DestroyImmediate(probe);
  return ok;
}

void ProgressSceneBuilder::Build(Scene& /*scene*/) const {
  // The canvas and the balance at its top are the designer's scene file's.
  GameObject* hud = FindGameObject(kHudCanvasName);
  if (!hud) {
    Log::Error(std::string("[ProgressSceneBuilder - Build] No \"") + kHudCanvasName +
               "\" in the scene: data/scenes/game.json must hold it.");
    return;
  }
  Transform& root = hud->transform();
  std::string error;

  // The global level and its bar are the scene file's; the object waits, inactive, for its tables.
  GameObject* levelObject = FindGameObject(kGlobalLevelName);
  LevelController* level = levelObject ? levelObject->GetComponent<LevelController>() : nullptr;
  if (!level) {
    Log::Error(std::string("[ProgressSceneBuilder - Build] No \"") + kGlobalLevelName +
               "\" with a LevelController in the scene: data/scenes/game.json must hold it.");
    return;
  }
  level->settingsData = tables_;
  if (!LevelSettings::Apply(*level, levelSettings_, levelSettingsFile_.string(), error)) {
    Log::Error(error);
  }
  level->window = BuildRewardWindow(root, "LevelUpWindow");

  // The offline income's object is the scene file's too, inactive until its settings are in.
  GameObject* offlineObject = FindGameObject(kOfflineIncomeName);
  auto* offline = offlineObject ? offlineObject->GetComponent<OfflineIncomeController>() : nullptr;
  if (!offline) {
    Log::Error(std::string("[ProgressSceneBuilder - Build] No \"") + kOfflineIncomeName +
               "\" with an OfflineIncomeController in the scene: data/scenes/game.json must hold it.");
    return;
  }
  if (!OfflineIncomeSettings::Apply(*offline, offlineSettings_, offlineSettingsFile_.string(),
                                    error)) {
    Log::Error(error);
  }
  offline->offlineWindow = BuildRewardWindow(root, "OfflineWindow");

  levelObject->SetActive(true);
  offlineObject->SetActive(true);
}

}  // namespace tuft
