/*
 * Checks the economy data, hands it to the scene's controller, and reports the running game as
 * JSON. Load fills data_ and fullOfflineIncome_, Build copies them into the still inactive
 * controller and wakes it, so Load has to succeed first. The functions in the unnamed namespace
 * run later: Build registers a callback that calls GameDump, which gathers the smaller dumps of
 * the field, boosters, pickups and money. That callback reaches the game through a Ref, not
 * through the builder, so it copes with a controller that is gone.
 */
#include "app/GameSceneBuilder.h"

#include <cassert>

#include "app/PanelSceneBuilder.h"
#include "app/ProgressSceneBuilder.h"
#include "app/RewardsSceneBuilder.h"
#include "app/SceneLookup.h"
#include "app/ScreenLayouts.h"
#include "boosters/Bonus.h"
#include "boosters/BonusesController.h"
#include "boosters/FlyingMoney.h"
#include "boosters/GrowBuster.h"
#include "boosters/IncomeBusterButton.h"
#include "boosters/OkWindow.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiAutomation.h"
#include "field/DronesContainer.h"
#include "field/Grass.h"
#include "field/GrassField.h"
#include "field/Saw.h"
#include "game/CurrencyManager.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/OfflineIncomeController.h"
#include "game/OfflineIncomeSettings.h"
#include "engine/core/JsonData.h"
#include "model/GrassKind.h"
#include "ui/RateWindow.h"
#include "ui/ScoreView.h"
#include "ui/UpgradePanel.h"
#include "utilities/CoroutineUtils.h"

namespace tuft {
namespace {

using json = nlohmann::json;

constexpr std::string_view kPart = "GameSceneBuilder - Build";

// A blade counts as grown when its Ref is still set and it is not regrowing. Blades that are gone
// add nothing here, so "grown" can be below "blades" even when no blade is regrowing.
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

json GrowBoosterDump(const GrowBuster& booster) {
  return {{"state", GrowBusterStateName(booster.State())},
          {"active", booster.IsActive()},
          {"remainingSeconds", booster.RemainingSeconds()},
          {"multiplier", booster.CurrentMultiplier()}};
}

// Starts from an explicit array so that no pickups gives [] and not null.
json BonusesDump(const BonusesController& controller) {
  json pickups = json::array();
  const Transform& parent = controller.transform();
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    const Transform* child = &parent.GetChild(i);
    const Bonus* bonus = child->gameObject().GetComponent<Bonus>();
    // A pickup already used, or queued for destruction, can still be a child of the controller;
    // listing it would offer a script something it can no longer collect.
    if (!bonus || bonus->Activated() || child->gameObject().IsDestroyQueued()) continue;
    const Vector3 p = child->Position();
    pickups.push_back({{"name", child->gameObject().Name()},
                       {"path", child->gameObject().Path()},
                       {"position", {p.x, p.y, p.z}},
                       {"age", bonus->Timer()}});
  }
  return pickups;
}

json FlyingMoneyDump(const FlyingMoney& money) {
  return {{"state", FlyingMoneyStateName(money.State())}, {"value", money.CurrentMoney()}};
}

// Parts the controller has no link to leave their key out, so a reader must treat a missing
// "balance" or "field" as "not there", not as zero. "levels", "drones", "windows" and "ui" are
// written whenever the controller exists. A controller that is gone gives an empty object.
json GameDump(const Ref<GameController>& controller) {
  if (!controller) return json::object();
  json levels = json::object();
  for (const auto& [type, level] : controller->CurrentLevels()) {
    levels[std::string(UpgradeTypeName(type))] = level;
  }
  json dump = {{"stage", GameController::CurrentStage()}, {"levels", levels}};
  if (controller->money) dump["balance"] = controller->money->CurrentValue();
  if (const ScoreView* view = controller->moneyView.Get()) {
    // What the balance label shows against what it is heading for, and the display's queues.
    dump["moneyView"] = {{"shown", view->ShownScore()},
                         {"target", view->AllScore() + view->DeltaSum()},
                         {"inFlight", view->ScoreParts().size()},
                         {"waiting", view->AccumulateParts().size()}};
  }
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
  if (const GrowBuster* grow = controller->growBuster.Get()) dump["growBooster"] = GrowBoosterDump(*grow);
  if (const BonusesController* bonuses = controller->bonusesController.Get()) {
    dump["bonuses"] = BonusesDump(*bonuses);
  }
  if (const FlyingMoney* money = FindObjectOfType<FlyingMoney>()) {
    dump["flyingMoney"] = FlyingMoneyDump(*money);
  }
  // Windows are keyed by object name, so names must differ: with two alike, the later one
  // overwrites the earlier, and an OkWindow replaces a SimpleAndRewardWindow.
  json windows = json::object();
  for (SimpleAndRewardWindow* window : FindObjectsOfType<SimpleAndRewardWindow>(true)) {
    windows[window->gameObject().Name()] = window->IsShow();
  }
  for (OkWindow* window : FindObjectsOfType<OkWindow>(true)) {
    windows[window->gameObject().Name()] = window->IsShow();
  }
  dump["windows"] = windows;
  if (const ScreenLayouts* layouts = FindObjectOfType<ScreenLayouts>()) {
    dump["layout"] = layouts->Active();
  }
  dump["ui"] = UiAutomation::ListJson();
  if (controller->upgradePanel) dump["panel"] = PanelSceneBuilder::Dump(*controller->upgradePanel);
  return dump;
}

}  // namespace

// Token 0 means Build never registered a section, so there is nothing to remove.
GameSceneBuilder::~GameSceneBuilder() {
  if (dumpToken_ != 0) DumpSections::Remove(dumpToken_);
}

// Works on local copies and stores them only at the end, so a failed call leaves the members as
// they were. It stops at the first problem, which is the one put in `error`.
bool GameSceneBuilder::Load(const std::filesystem::path& dataDir, std::size_t grassKinds,
                            std::string& error) {
  EconomyData data;
  if (!EconomyData::Load(dataDir, data, error)) return false;
  for (std::size_t i = 0; i < data.upgrades.size(); ++i) {
    const UpgradeType type = data.upgrades[i]->upgradeTypedData;
    // Compares a count with a count: with 3 templates an upgrade needing 3 passes and one needing
    // 4 is refused. The index in the message starts at zero, so the third upgrade is named
    // $.upgrades[2].
    if (static_cast<std::size_t>(GrassTemplatesNeeded(type)) > grassKinds) {
      error = (dataDir / EconomyData::kFolder / EconomyData::kUpgradesFile).string() +
              ": $.upgrades[" + std::to_string(i) + "] " + std::string(UpgradeTypeName(type)) +
              " switches to grass kind " + std::to_string(GrassKindOf(type)) +
              " (grass template " + std::to_string(GrassTemplatesNeeded(type)) +
              ") but the field has " + std::to_string(grassKinds) +
              ": add the grass template or drop the upgrade";
      return false;
    }
  }
  const std::filesystem::path offlineFile = dataDir / ProgressSceneBuilder::kOfflineSettingsFile;
  std::string offlineText;
  bool full = true;
  if (!JsonData::ReadDataFile(offlineFile, offlineText, error)) return false;
  if (!OfflineIncomeSettings::ReadFullOfflineIncome(offlineText, offlineFile.string(), full,
                                                    error)) {
    return false;
  }
  // Nothing can fail from here on, so both members change together.
  data_ = std::move(data);
  fullOfflineIncome_ = full;
  return true;
}

void GameSceneBuilder::Build(const std::vector<Ref<Grass>>& plants, bool cheats,
                             int debugDrones) {
  assert(!data_.upgrades.empty() && "GameSceneBuilder::Build needs a successful Load");
  // The money store and the controller wait, inactive, in the scene file: they wake after every
  // other part, as the controller links itself to all of them.
  auto* money = SceneComponent<CurrencyManager>(kMoneyName, kPart);
  // Both lookups run before the check, so one start reports both objects if both are missing. In
  // that case nothing is woken.
  auto* controller = SceneComponent<GameController>(kControllerName, kPart);
  if (!money || !controller) return;
  // The store wakes before the controller, which uses it through its `money` link.
  money->gameObject().SetActive(true);

  // From here to SetActive below, everything is set while the controller sleeps, so its wake-up
  // code already finds the upgrades, stages, plants and links. A new field belongs before that
  // call.
  controller->datas = data_.upgrades;
  controller->stagesSettings = data_.stages;
  controller->plants = plants;
  controller->fullOfflineIncome = fullOfflineIncome_;
  controller->cheatsEnable = cheats;
  // The parts the program still builds after the scene file, which the file cannot name.
  if (!controller->rateWindow) controller->rateWindow = FindObjectOfType<RateWindow>(true);
  RewardsSceneBuilder::LinkController(*controller);
  controller->gameObject().SetActive(true);

  // Zero or a negative count buys nothing. The purchase is put off through a coroutine, and the
  // Ref is tested again because the controller may be gone by then.
  if (debugDrones > 0) {
    Ref<GameController> target = controller;
    controller->StartCoroutine(Utilities::CoroutineUtils::ExecuteAfter([target, debugDrones] {
      if (!target) return;
      for (int n = 1; n <= debugDrones; ++n) {
        const std::optional<UpgradeType> type = DroneUpgrade(n);
        // Numbers without a drone upgrade are skipped, so a count that is too large does no harm.
        // Only level 0 is raised: with a count of 3 and a saved Drone2 at level 5, Drone1 and
        // Drone3 become 1 if they were 0, and Drone2 stays at 5.
        if (type && target->CurrentLevel(*type) == 0) target->SetUpgradeLevel(*type, 1);
      }
    }));
  }

  Ref<GameController> dumped = controller;
  // Building again replaces the old section; without this, two "game" sections would be registered
  // and the first token lost.
  if (dumpToken_ != 0) DumpSections::Remove(dumpToken_);
  dumpToken_ = DumpSections::Add("game", [dumped] { return GameDump(dumped); });
}

}  // namespace tuft
