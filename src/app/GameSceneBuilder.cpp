#include "app/GameSceneBuilder.h"

#include <cassert>

#include "app/PanelSceneBuilder.h"
#include "boosters/IncomeBusterButton.h"
#include "boosters/OkWindow.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAutomation.h"
#include "field/DronesContainer.h"
#include "field/Grass.h"
#include "field/GrassField.h"
#include "field/Saw.h"
#include "game/CurrencyManager.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/OfflineIncomeController.h"
#include "ui/RateWindow.h"
#include "ui/ScoreView.h"
#include "ui/UpgradePanel.h"
#include "utilities/CoroutineUtils.h"

namespace tuft {
namespace {

using json = nlohmann::json;

int GrassKindNeeded(UpgradeType type) {
  switch (type) {
    case UpgradeType::SpeedGrow2: return 2;
    case UpgradeType::SpeedGrow3: return 3;
    case UpgradeType::SpeedGrow4: return 4;
    default: return 1;
  }
}

// The cheat buttons are the scene file's ("Cheats Canvas", hidden until the controller shows them).
void LinkCheatButtons(GameController& controller) {
  struct Cheat {
    const char* name;
    Ref<Button> GameController::*button;
  };
  const Cheat cheats[] = {
      {"IncreaseMoneyButton", &GameController::increaseMoneyButton},
      {"PermanentLevelButton", &GameController::permanentLevelButton},
      {"FieldUpButton", &GameController::fieldUpButton},
      {"FieldDownButton", &GameController::fieldDownButton},
      {"NoAdsOffButton", &GameController::noAdsOffButton},
  };
  for (const Cheat& cheat : cheats) {
    GameObject* object = FindGameObject(std::string(GameSceneBuilder::kCheatsCanvasName) + "/" + cheat.name);
    controller.*cheat.button = object ? object->GetComponent<Button>() : nullptr;
  }
}

json FieldDump(const GrassField& field) {
  std::int64_t grown = 0;
  for (const Ref<Grass>& grass : field.Grasses()) grown += grass && !grass->IsRegrowing() ? 1 : 0;
  return {{"blades", field.GrassesCount()},
          {"grown", grown},
          {"cuts",
           {{"Finger", field.CutCount(Grass::GrassCutType::Finger)},
            {"Saw", field.CutCount(Grass::GrassCutType::Saw)},
            {"BombBonus", field.CutCount(Grass::GrassCutType::BombBonus)}}}};
}

json GameDump(const Ref<GameController>& controller) {
  if (!controller) return json::object();
  json levels = json::object();
  for (const auto& [type, level] : controller->CurrentLevels()) {
    levels[std::string(UpgradeTypeName(type))] = level;
  }
  json dump = {{"stage", GameController::CurrentStage()}, {"levels", levels}};
  if (controller->money) dump["balance"] = controller->money->CurrentValue();
  if (controller->level) {
    dump["globalLevel"] = controller->level->CurrentLevel();
    dump["globalProgress"] = controller->level->CurrentValue();
  }
  if (controller->field) dump["field"] = FieldDump(*controller->field);
  json drones = json::array();
  if (controller->dronesContainer) {
    for (const Ref<Saw>& saw : controller->dronesContainer->Drones()) {
      if (saw) drones.push_back({{"type", UpgradeTypeName(saw->type)}, {"speed", saw->speed}});
    }
  }
  dump["drones"] = drones;
  json windows = json::object();
  for (SimpleAndRewardWindow* window : FindObjectsOfType<SimpleAndRewardWindow>(true)) {
    windows[window->gameObject().Name()] = window->IsShow();
  }
  for (OkWindow* window : FindObjectsOfType<OkWindow>(true)) {
    windows[window->gameObject().Name()] = window->IsShow();
  }
  dump["windows"] = windows;
  dump["ui"] = UiAutomation::ListJson();
  if (controller->upgradePanel) dump["panel"] = PanelSceneBuilder::Dump(*controller->upgradePanel);
  return dump;
}

}  // namespace

GameSceneBuilder::~GameSceneBuilder() {
  if (dumpToken_ != 0) DumpSections::Remove(dumpToken_);
}

bool GameSceneBuilder::Load(const std::filesystem::path& dataDir, std::size_t grassKinds,
                            std::string& error) {
  EconomyData data;
  if (!EconomyData::Load(dataDir, data, error)) return false;
  for (std::size_t i = 0; i < data.upgrades.size(); ++i) {
    const int needed = GrassKindNeeded(data.upgrades[i]->upgradeTypedData);
    if (static_cast<std::size_t>(needed) > grassKinds) {
      error = (dataDir / EconomyData::kFolder / EconomyData::kUpgradesFile).string() +
              ": $.upgrades[" + std::to_string(i) + "] " +
              std::string(UpgradeTypeName(data.upgrades[i]->upgradeTypedData)) +
              " switches to grass kind " + std::to_string(needed) + " but the field has " +
              std::to_string(grassKinds) + ": add the grass template or drop the upgrade";
      return false;
    }
  }
  data_ = std::move(data);
  return true;
}

void GameSceneBuilder::Build(Scene& scene, const std::vector<Ref<Grass>>& plants, bool cheats,
                             int debugDrones) {
  assert(!data_.upgrades.empty() && "GameSceneBuilder::Build needs a successful Load");
  // The balance's object is the scene file's.
  auto* money = FindObjectOfType<CurrencyManager>(true);
  GameObject* controllerObject = GameObject::Create("GameController", &scene);
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<GameController>();
  controller->datas = data_.upgrades;
  controller->stagesSettings = data_.stages;
  controller->plants = plants;
  controller->field = FindObjectOfType<GrassField>();
  controller->dronesContainer = FindObjectOfType<DronesContainer>();
  controller->money = money;
  controller->moneyView = FindObjectOfType<ScoreView>();
  controller->level = FindObjectOfType<LevelController>();
  controller->offlineIncomeController = FindObjectOfType<OfflineIncomeController>();
  controller->incomeBuster = FindObjectOfType<IncomeBusterButton>();
  controller->rateWindow = FindObjectOfType<RateWindow>(true);
  controller->upgradePanel = FindObjectOfType<UpgradePanel>();
  controller->cheatsEnable = cheats;
  LinkCheatButtons(*controller);
  controllerObject->SetActive(true);

  if (debugDrones > 0) {
    Ref<GameController> target = controller;
    controller->StartCoroutine(Utilities::CoroutineUtils::ExecuteAfter([target, debugDrones] {
      if (!target) return;
      for (int n = 1; n <= debugDrones; ++n) {
        const std::optional<UpgradeType> type = DroneUpgrade(n);
        if (type && target->CurrentLevel(*type) == 0) target->SetUpgradeLevel(*type, 1);
      }
    }));
  }

  Ref<GameController> dumped = controller;
  if (dumpToken_ != 0) DumpSections::Remove(dumpToken_);
  dumpToken_ = DumpSections::Add("game", [dumped] { return GameDump(dumped); });
}

}  // namespace tuft
