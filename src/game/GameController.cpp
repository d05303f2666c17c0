/*
 * Runs the game's economy: saved upgrade levels become grass kind, growth speed, price per cut,
 * stage and drones, while cuts, level rewards and offline income become money. Start reads the
 * levels, applies them, builds the field and only then initialises the balance. After that, events
 * drive it: a cut goes through OnGrassCut to the balance and the level, and a panel click goes
 * through OnUpgrade to SetUpgradeLevel, which also triggers a restart. `currentLevels` is the
 * shared record of levels, and SetUpgradeLevel saves it before applying the effect. Income rate
 * and session time are stored on pause and quit for the next offline calculation.
 */
#include "game/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundsController.h"
#include "boosters/BonusesController.h"
#include "boosters/GrowBuster.h"
#include "boosters/IncomeBusterButton.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "field/DronesContainer.h"
#include "field/GrassField.h"
#include "game/CurrencyManager.h"
#include "game/LevelController.h"
#include "game/OfflineIncomeController.h"
#include "game/ValueStoreUtils.h"
#include "model/GrassKind.h"
#include "services/Ad.h"
#include "services/ShopManager.h"
#include "ui/AbbrevationUtility.h"
#include "ui/RateWindow.h"
#include "ui/ReviewController.h"
#include "ui/ScoreView.h"
#include "ui/UpgradePanel.h"
#include "utilities/CoroutineUtils.h"
#include "utilities/StringExtension.h"

namespace tuft {
namespace {

// The key is built from the type's name, so changing what UpgradeTypeName returns would cut
// players off from their saved levels.
std::string LevelKey(UpgradeType type) { return std::string(UpgradeTypeName(type)) + "Level"; }

// True for the upgrades that can alter `currentGrassGrowSpeed`; SetUpgradeLevel uses it to decide
// whether the field needs the speed again.
bool IsGrowUpgrade(UpgradeType type) {
  return type == UpgradeType::SpeedGrow || GrassKindOf(type) != 0;
}

}  // namespace

// ---- Start.

void GameController::Start() {
  currentStage = 0;
  Ad::SetIsFirstOpen(false);
  if (cheatsEnable || debugEnable) InitCheats();
  Time::SetTargetFrameRate(60);
  Time::SetNeverSleep(true);

  // Handlers are attached before InitCurrency further down, so a balance announced by that call
  // reaches both the panel and the money view.
  SubscribeMoney();
  if (field) {
    Subscribe(field, field->GrassCut,
              [this](Grass& grass, Grass::GrassCutType type) { OnGrassCut(grass, type); });
  }
  if (growBuster && field) {
    Subscribe(growBuster, growBuster->busterChanged, [this](float multiplier) {
      if (field) field->SetGrowSpeedMultiplier(multiplier);
    });
    // A booster that started before this (restored from the store) has already spoken.
    field->SetGrowSpeedMultiplier(growBuster->CurrentMultiplier());
  }
  if (level) Subscribe(level, level->LevelUp, [this](double reward) { OnLevelUp(reward); });
  if (moneyView) moneyView->Init(0);

  // Must precede the loops below, which read `currentLevels` to set up grass and drones.
  InitCurrentLevels();
  if (upgradePanel) {
    Subscribe(upgradePanel, upgradePanel->OnUpdateClick,
              [this](UpgradeType type) { OnUpgrade(type); });
  }
  if (SoundsController* sounds = SoundsController::Instance()) sounds->PlayLoop(SoundType::Ambient);
  // Attached before CalculateAndShowOfflineIncome at the end of Start, so income accrued there is
  // credited. It counts towards the global level as well as the balance.
  if (offlineIncomeController) {
    Subscribe(offlineIncomeController, offlineIncomeController->OfflineIncomeAccrued, [this](double amount) {
      MoneyTransaction(MoneyTransactionType::OfflineIncome, amount);
      if (level) level->AddValue(amount);
    });
  }
  // The flag is set inside the delayed callback, so a session that ends before `delayToRate` has
  // passed leaves it unset and the next start tries again.
  if (!ReviewController::IsReviewGameWindowShowed()) {
    StartCoroutine(Utilities::CoroutineUtils::Delay(delayToRate, [this] {
      if (rateWindow) rateWindow->Show();
      ReviewController::SetIsReviewGameWindowShowed(true);
    }));
  }

  // Grass upgrades go first because they settle the stage, grass kind and growth speed that the
  // field is built from below.
  for (const auto& data : datas) {
    if (data->upgradeObjectTypedData != UpgradeObjectType::Grass) continue;
    ApplyStartEffect(*data, currentLevels[data->upgradeTypedData]);
  }
  // CurrentLevel gives -1 when there is no Restart upgrade; that case is treated as stage 0.
  const std::int32_t restartLevel = std::max(CurrentLevel(UpgradeType::Restart), 0);
  const StageSettings* stage = Stage(restartLevel);
  if (field && stage && currentGrassPrefabIndex < static_cast<std::int32_t>(plants.size()) &&
      plants[static_cast<std::size_t>(currentGrassPrefabIndex)]) {
    field->GenerateNewStage(*stage, *plants[static_cast<std::size_t>(currentGrassPrefabIndex)]);
    // Set after the stage is generated, so that the newly made grass gets the speed too.
    field->SetAllGrassesGrowSpeed(currentGrassGrowSpeed);
  } else if (field) {
    Log::Error("[GameController - Start] No stage " + std::to_string(restartLevel) +
               " or grass kind " + std::to_string(currentGrassPrefabIndex) +
               " to build the field from: check the stage settings and the grass templates.");
  }
  // Level 0 means a drone has not been bought, so only drones at level 1 or higher are created.
  if (dronesContainer) {
    for (const auto& data : datas) {
      if (data->upgradeObjectTypedData != UpgradeObjectType::Drone) continue;
      const std::int32_t atLevel = currentLevels[data->upgradeTypedData];
      if (atLevel >= 1) dronesContainer->CreateDrone(data->upgradeTypedData, ValueAt(*data, atLevel));
    }
  }
  UpdateEnvironment();
  if (money) money->InitCurrency();
  if (level) level->Init(currentStage);
  // Comes after the balance and the level are initialised, because the accrual handler adds to
  // both. The panel's level is read afterwards, so it includes any progress made here.
  CalculateAndShowOfflineIncome();
  if (upgradePanel && level) upgradePanel->UpdateLevel(level->CurrentLevel());
  if (bonusesController) {
    // The stage number is handed over before the next drop is calculated, so that the calculation
    // can use the right stage.
    bonusesController->stageNumber = std::max(CurrentLevel(UpgradeType::Restart), 0);
    bonusesController->CalculateNextDrop();
  }
}

// Adds the handler and queues its removal for OnDestroy. `event` is kept by address, so it must be
// a member of `owner`; the liveness check keeps the removal from touching an event whose owner is
// gone.
template <class T, class E, class H>
void GameController::Subscribe(const Ref<T>& owner, E& event, H handler) {
  const EventToken token = event.Add(std::move(handler));
  unsubscribe_.emplace_back([alive = Ref<Component>(owner), &event, token] {
    if (alive) event.Remove(token);
  });
}

void GameController::OnDestroy() {
  // The list is moved out before it is run, so a removal that changed `unsubscribe_` could not
  // disturb the loop. A moved-from vector has unspecified contents, hence the explicit clear.
  std::vector<std::function<void()>> pending = std::move(unsubscribe_);
  unsubscribe_.clear();
  for (auto& leave : pending) leave();
}

void GameController::SubscribeMoney() {
  if (!money) return;
  Subscribe(money, money->CurrencyInitialized, [this](double balance) {
    if (upgradePanel) upgradePanel->UpdateGold(balance);
  });
  Subscribe(money, money->CurrencyChanged, [this](double balance, double) {
    if (upgradePanel) upgradePanel->UpdateGold(balance);
  });
  Subscribe(money, money->CurrencyInitialized, [this](double balance) {
    if (moneyView) moneyView->Init(balance);
  });
  Subscribe(money, money->CurrencyChanged, [this](double, double delta) {
    if (!moneyView) return;
    // Spending shows at once, while gains, and a change of exactly 0, go through ChangeScore.
    if (delta < 0) {
      moneyView->ChangeScoreImmediately(delta);
    } else {
      moneyView->ChangeScore(delta, false);
    }
  });
}

// Fills `currentLevels` from the store, one entry per upgrade in `datas`, then sets up the panel.
// The panel is initialised before it is given the single levels.
void GameController::InitCurrentLevels() {
  currentLevels.clear();
  for (const auto& data : datas) {
    const UpgradeType type = data->upgradeTypedData;
    const std::string key = LevelKey(type);
    std::int32_t atLevel = PlayerPrefs::GetInt(key, 0);
    // Carries a drone's level over from the older "Saw" key. The old key is deleted, so the move
    // happens once. Deleting before writing matters if a key holds no "Drone": both keys are then
    // the same, and the reverse order would erase the level.
    if (atLevel == 0 && data->upgradeObjectTypedData == UpgradeObjectType::Drone) {
      const std::string oldKey = StringExtension::ReplaceAll(key, "Drone", "Saw");
      if (PlayerPrefs::HasKey(oldKey)) {
        atLevel = PlayerPrefs::GetInt(oldKey, 0);
        PlayerPrefs::DeleteKey(oldKey);
        PlayerPrefs::SetInt(key, atLevel);
      }
    }
    // The highest level is the last index of `cost`: with 5 costs, a saved 9 becomes 4 and a saved
    // -2 becomes 0. The inner max keeps the upper bound at 0 for an empty list, as std::clamp
    // needs bounds in order.
    const auto top = static_cast<std::int32_t>(data->cost.size()) - 1;
    currentLevels[type] = std::clamp(atLevel, 0, std::max(top, 0));
  }
  if (!upgradePanel) return;
  upgradePanel->Init(datas, std::max(CurrentLevel(UpgradeType::Restart), 0));
  for (const auto& data : datas) {
    upgradePanel->SetCurrentLevel(data->upgradeTypedData, currentLevels[data->upgradeTypedData]);
  }
}

// Start's counterpart to SetUpgradeLevel: it only sets the controller's values and leaves saving,
// the panel and the field alone. The result does not depend on the order of `datas`, since the
// highest bought grass kind wins and SpeedGrow counts only while the kind is 0.
void GameController::ApplyStartEffect(const UpgradeData& data, std::int32_t atLevel) {
  const UpgradeType type = data.upgradeTypedData;
  if (type == UpgradeType::SpeedGrow) {
    if (currentGrassPrefabIndex == 0) currentGrassGrowSpeed = ValueAt(data, atLevel);
  } else if (type == UpgradeType::GrassCost) {
    costPerGrass = ValueAt(data, atLevel);
  } else if (type == UpgradeType::Restart) {
    currentStage = atLevel;
    if (const StageSettings* stage = Stage(currentStage)) restartMultiplier = stage->stageMultiplier;
  } else if (const int n = GrassKindOf(type); n != 0) {
    // A kind that is not bought, or is lower than the one already chosen, changes nothing. Kind n
    // is also the index into `plants`, so n = 2 needs at least 3 templates.
    if (atLevel < 1 || currentGrassPrefabIndex >= n + 1) return;
    if (static_cast<int>(plants.size()) < n + 1) {
      Log::Error(Format("[GameController - Start] Not enough plants. Plants less then {0}", n + 1));
      return;
    }
    currentGrassPrefabIndex = n;
    currentGrassGrowSpeed = ValueAt(data, atLevel);
  }
}

// ---- Money.

void GameController::MoneyTransaction(MoneyTransactionType type, double amount) {
  if (money) money->Transaction(amount);
  if (!MoneyTransactionApply.Empty()) MoneyTransactionApply.Invoke(type, amount);
}

// Each grass kind is worth ten times the one before: a cost of 2 with a stage multiplier of 3 and
// kind 2 gives 2 * 3 * 100 = 600.
double GameController::CostPerGrass() const {
  return costPerGrass * restartMultiplier * std::pow(10.0, currentGrassPrefabIndex);
}

double GameController::MoneyPerSecondDrone() const {
  return field ? CostPerGrass() * field->CutsFromDronesPerSecond() : 0.0;
}

std::string GameController::AmountText(double amount) const {
  return AbbrevationUtility::AbbreviateNumber(amount);
}

double GameController::LastIncomePerSecond() {
  const double rate = ValueStoreUtils::GetDouble(kLastIncomePerSecondKey, 0);
  // A stored NaN fails this comparison too, so it also ends as 0.
  if (rate >= 0) return rate;
  // A negative rate would offer a negative income on every return.
  Log::Error(std::string("[GameController - LastIncomePerSecond] Rate ") +
             PlayerPrefs::GetString(kLastIncomePerSecondKey) + " under " +
             kLastIncomePerSecondKey + " is below 0; 0 is used.");
  return 0;
}

void GameController::SetLastIncomePerSecond(double value) {
  // Written as a negated comparison so that NaN is refused along with negative numbers; infinity
  // needs the second test.
  if (!(value >= 0) || !std::isfinite(value)) {
    Log::Error(std::string("[GameController - SetLastIncomePerSecond] ") +
               Culture::Current().FormatGeneral(value, 15) +
               " is no income rate; the stored rate stays.");
    return;
  }
  // Above 0 the stored rate can only grow: with 50 stored, 30 leaves 50 and 80 replaces it. An
  // exact 0 skips the maximum and clears the rate, which RestartGame relies on.
  if (value != 0) value = std::max(value, LastIncomePerSecond());
  ValueStoreUtils::SetDouble(kLastIncomePerSecondKey, value);
}

// Missing or unreadable text gives the current time, so practically no time away is counted.
DateTime GameController::LastSession() {
  const std::string text = PlayerPrefs::GetString(kLastSessionKey, "");
  DateTime parsed;
  if (!text.empty() && Culture::Current().TryParseDateTime(text, parsed)) return parsed;
  return Clock::Now();
}

void GameController::SetLastSession(const DateTime& value) {
  PlayerPrefs::SetString(kLastSessionKey, Culture::Current().FormatGeneral(value));
}

// ---- Cuts and the global level.

void GameController::OnGrassCut(Grass& grass, Grass::GrassCutType type) {
  // With a blade worth 6, a booster of 2 and a finger multiplier of 3, a drone or bomb cut earns
  // 12 and a finger cut 36. The finger factor changes `income` itself, so the level progress added
  // after the switch is the same amount as the money.
  double income = CostPerGrass() * (incomeBuster ? incomeBuster->Multiplier() : 1.0);
  switch (type) {
    case Grass::GrassCutType::BombBonus:
      MoneyTransaction(MoneyTransactionType::BombIncome, income);
      PlayPair(SoundType::CutGrassBonusBomb, SoundType::GrassFallenBomb);
      break;
    case Grass::GrassCutType::Saw:
      MoneyTransaction(MoneyTransactionType::DroneIncome, income);
      PlayPair(SoundType::CutGrassSaw, SoundType::GrassFallenSaw);
      break;
    case Grass::GrassCutType::Finger:
      income *= fingerCutIncomeMultiplier;
      MoneyTransaction(MoneyTransactionType::FingerIncome, income);
      PlayPair(SoundType::CutGrassFinger, SoundType::GrassFallenFinger);
      break;
  }
  if (level) level->AddValue(income);
  if (bonusesController) bonusesController->Trigger(grass.TargetPosition());
}

// The reward goes to the balance alone and is not added to the level's progress, so it cannot
// cause a further level-up by itself.
void GameController::OnLevelUp(double reward) {
  MoneyTransaction(MoneyTransactionType::LevelIncome, reward);
  if (upgradePanel && level) upgradePanel->UpdateLevel(level->CurrentLevel());
}

void GameController::PlayPair(SoundType first, SoundType second) {
  SoundsController* sounds = SoundsController::Instance();
  if (!sounds) return;
  sounds->Play(first);
  sounds->Play(second);
}

// ---- Purchases.

void GameController::OnUpgrade(UpgradeType type) {
  UpgradeData* data = FindData(type);
  if (!data) {
    Log::Error("[Game Controller - OnUpgrade] Not find upgrade data. Upgrade type = " +
               std::string(UpgradeTypeName(type)));
    return;
  }
  const std::int32_t atLevel = currentLevels[type];
  if (atLevel + 1 >= data->MaxLevel()) {
    Log::Warning("[Game Controller - OnUpgrade] " + std::string(UpgradeTypeName(type)) +
                 " is at its maximum level " + std::to_string(atLevel) + ".");
    return;
  }
  // `cost[i]` is the price of going from level i to i + 1, so the first purchase, from level 0,
  // uses `cost[0]`.
  const double price = data->cost[static_cast<std::size_t>(atLevel)];
  if (money && !money->canBeNegative && money->CurrentValue() < price) {
    Log::Info(Format(
        "[Game Controller - OnUpgrade] Not enough currency. Current currency value = {0}, Cost = {1}",
        money->CurrentValue(), price));
    return;
  }
  currentLevels[type] = atLevel + 1;
  SetUpgradeLevel(type, atLevel + 1);
  if (data->costType == UpgradeCostType::Money) {
    MoneyTransaction(MoneyTransactionType::UpgradeExpense, -price);
  }
}

// Stores a level, saves it and applies its effect; the level is not clamped here. For Restart it
// calls RestartGame, which calls back with level 0 for the other upgrades. That nesting ends after
// one round because RestartGame skips Restart.
void GameController::SetUpgradeLevel(UpgradeType type, std::int32_t atLevel, bool /*quietly*/) {
  UpgradeData* data = FindData(type);
  if (!data) {
    Log::Error("[GameController - SetUpgradeLevel] Not find upgrade data. Upgrade type = " +
               std::string(UpgradeTypeName(type)));
    return;
  }
  currentLevels[type] = atLevel;
  SaveLevels();
  if (upgradePanel) upgradePanel->SetCurrentLevel(type, atLevel);
  if (data->upgradeObjectTypedData == UpgradeObjectType::Drone) {
    // Level 0 has no drone to set up; on a restart, RestartGame removes existing drones through
    // ClearAll.
    if (atLevel <= 0) return;
    if (dronesContainer) dronesContainer->SetDroneParameters(type, ValueAt(*data, atLevel), true);
    return;
  }
  if (type == UpgradeType::SpeedGrow) {
    // Once a better grass kind is in use, its own upgrade sets the speed, so SpeedGrow is saved
    // but has no effect on growth.
    if (currentGrassPrefabIndex == 0) currentGrassGrowSpeed = ValueAt(*data, atLevel);
  } else if (type == UpgradeType::GrassCost) {
    costPerGrass = ValueAt(*data, atLevel);
  } else if (type == UpgradeType::Restart) {
    currentStage = atLevel;
    if (const StageSettings* stage = Stage(currentStage)) restartMultiplier = stage->stageMultiplier;
    RestartGame();
  } else if (const int n = GrassKindOf(type); n != 0) {
    // With kind 1 growing, buying kind 2 replaces the grass and takes its speed, a further level
    // of kind 1 changes only the speed, and a level of a lower kind changes neither. Level 0 does
    // nothing here, so going back to kind 0 is left to RestartGame.
    if (atLevel >= 1 && currentGrassPrefabIndex <= n) {
      bool switched = true;
      if (currentGrassPrefabIndex < n) {
        if (static_cast<int>(plants.size()) <= n) {
          Log::Error(Format(
              "[GameController - SetUpgradeLevel] Not enough plants. Plants less then {0}", n + 1));
          // Without a template the old grass stays, so its speed must stay as well.
          switched = false;
        } else {
          currentGrassPrefabIndex = n;
          if (field && plants[static_cast<std::size_t>(n)]) {
            field->GenerateGrass(*plants[static_cast<std::size_t>(n)]);
          }
        }
      }
      if (switched) currentGrassGrowSpeed = ValueAt(*data, atLevel);
    }
  }
  // Comes after any new grass is generated, so that grass receives the speed too.
  if (IsGrowUpgrade(type) && field) field->SetAllGrassesGrowSpeed(currentGrassGrowSpeed);
}

// Writes the whole map, so levels that InitCurrentLevels clamped replace their stored values at
// the first save.
void GameController::SaveLevels() const {
  for (const auto& [type, atLevel] : currentLevels) PlayerPrefs::SetInt(LevelKey(type), atLevel);
}

// ---- Stages.

void GameController::RestartGame() {
  // The kind must be 0 before the loop below, or SpeedGrow at level 0 would be ignored. The speed
  // of 10 lasts only if `datas` has no SpeedGrow upgrade to replace it.
  currentGrassPrefabIndex = 0;
  currentGrassGrowSpeed = 10;
  SetLastIncomePerSecond(0);
  if (level) level->RestartLevel(currentStage);
  if (upgradePanel) upgradePanel->LinkViews(currentStage, false);
  for (const auto& data : datas) {
    if (data->upgradeTypedData == UpgradeType::Restart) continue;
    SetUpgradeLevel(data->upgradeTypedData, 0);
  }
  if (money) {
    money->InitCurrency();
    // Taking away the full balance leaves 0. It goes straight to `money`, so MoneyTransactionApply
    // listeners do not see the reset as a transaction.
    money->Transaction(-money->CurrentValue());
  }
  if (upgradePanel && level) upgradePanel->UpdateLevel(level->CurrentLevel());
  if (dronesContainer) dronesContainer->ClearAll();
  UpdateEnvironment();
  const StageSettings* stage = Stage(currentStage);
  if (field && stage && !plants.empty() && plants.front()) {
    field->GenerateNewStage(*stage, *plants.front());
  } else if (field) {
    Log::Error("[GameController - RestartGame] No stage " + std::to_string(currentStage) +
               " to build the field from: add it to the stage settings.");
  }
}

void GameController::ChangeField(std::int32_t stage) {
  currentStage = stage;
  if (upgradePanel) upgradePanel->SetCurrentLevel(UpgradeType::Restart, currentStage);
  // A stage without settings keeps the previous multiplier.
  if (const StageSettings* settings = Stage(currentStage)) {
    restartMultiplier = settings->stageMultiplier;
  }
  RestartGame();
}

void GameController::UpdateEnvironment() {
  // Everything is hidden before one object is shown, so stages may share a field object; a single
  // pass could switch a shared one off again.
  for (const StageSettings& stage : stagesSettings) {
    if (stage.fieldObject) stage.fieldObject->SetActive(false);
  }
  if (stagesSettings.empty()) return;
  // A stage outside the list shows the first one: with 3 stages, stage 5 falls back to index 0.
  const std::size_t shown =
      currentStage >= 0 && static_cast<std::size_t>(currentStage) < stagesSettings.size()
          ? static_cast<std::size_t>(currentStage)
          : 0;
  if (stagesSettings[shown].fieldObject) stagesSettings[shown].fieldObject->SetActive(true);
}

// Returns null outside the list. The pointer refers into `stagesSettings`, so it must not be kept
// across a change to that vector.
const StageSettings* GameController::Stage(std::int32_t stage) const {
  if (stage < 0 || static_cast<std::size_t>(stage) >= stagesSettings.size()) return nullptr;
  return &stagesSettings[static_cast<std::size_t>(stage)];
}

// ---- Offline income, pause and quit.

void GameController::CalculateAndShowOfflineIncome() {
  if (!offlineIncomeController) return;
  const UpgradeData* offline = FindData(UpgradeType::OfflineIncome);
  const auto levelIt = currentLevels.find(UpgradeType::OfflineIncome);
  // The full rate applies when the flag is set or when there is no OfflineIncome upgrade to take a
  // fraction from.
  if (fullOfflineIncome || !offline || levelIt == currentLevels.end()) {
    offlineIncomeController->CalculateOfflineIncome(LastIncomePerSecond(), LastSession());
  } else {
    // The upgrade's value is divided by 10,000 in all, so a value of 5000 gives a fraction of 0.5.
    const double fraction = ValueAt(*offline, levelIt->second) / 100 * 0.01;
    offlineIncomeController->CalculateOfflineIncome(LastIncomePerSecond(), fraction,
                                                    LastSession());
  }
  offlineIncomeController->ShowWindow();
}

void GameController::OnApplicationPause(bool paused) {
  // The first call only sets the flag, whatever its argument, so it neither saves nor shows the
  // offline window, which Start has its own call for.
  if (!firstPause) {
    firstPause = true;
    return;
  }
  if (!paused) {
    CalculateAndShowOfflineIncome();
    return;
  }
  // With no drone cuts the rate is exactly 0, which clears the stored rate instead of being
  // outdone by it.
  const double cuts = field ? field->CutsFromDronesPerSecond() : 0.0;
  SetLastIncomePerSecond(costPerGrass * cuts * restartMultiplier);
  SetLastSession(Clock::Now());
}

void GameController::OnApplicationQuit() {
  const double cuts = field ? field->CutsFromDronesPerSecond() : 0.0;
  SetLastIncomePerSecond(costPerGrass * cuts);
  SetLastSession(Clock::Now());
}

// ---- Debug buttons.

void GameController::InitCheats() {
  if (cheatsEnable) {
    auto wire = [](const Ref<Button>& button, auto handler) {
      if (!button) return;
      button->gameObject().SetActive(true);
      button->onClick.Add(handler);
    };
    wire(increaseMoneyButton, [this] {
      // The amount added equals the current balance, so 250 becomes 500, while a balance of 0
      // stays 0.
      if (money) MoneyTransaction(MoneyTransactionType::MoneyCheat, money->CurrentValue());
    });
    wire(permanentLevelButton, [this] {
      if (level) level->QuietActivateNormal();
    });
    wire(fieldUpButton, [this] {
      const UpgradeData* restart = FindData(UpgradeType::Restart);
      // The last stage comes from the number of Restart values: 4 values allow stages 0 to 3. At
      // the top, the button restarts the same stage.
      const std::int32_t top = restart ? static_cast<std::int32_t>(restart->values.size()) - 1 : 0;
      ChangeField(std::max(std::min(currentStage + 1, top), 0));
    });
    // At stage 0 this still calls ChangeField, so the stage is restarted.
    wire(fieldDownButton, [this] { ChangeField(std::max(currentStage - 1, 0)); });
    wire(noAdsOffButton,
         [] { ShopManager::DebugChangeNoAdsStatus(!ShopManager::IsNoAdsPurchased()); });
  }
  if (debugEnable && adDebugButton) adDebugButton->gameObject().SetActive(true);
}

void GameController::SetAdDebugMode() { Ad::CallDebugMode(); }

void GameController::TestCreateSaw() { Log::Warning("TestCreateSaw not working now."); }

// ---- Lookups.

std::int32_t GameController::CurrentLevel(UpgradeType type) const {
  const auto it = currentLevels.find(type);
  return it == currentLevels.end() ? -1 : it->second;
}

// The result is owned by `datas` and may be null; if a type occurred twice, the first entry would
// win.
UpgradeData* GameController::FindData(UpgradeType type) const {
  for (const auto& data : datas) {
    if (data && data->upgradeTypedData == type) return data.get();
  }
  return nullptr;
}

// Levels outside the list use the nearest end: with 4 values, level 7 reads index 3 and level -1
// reads index 0. The empty check must come first, because the upper bound would otherwise be -1,
// below the lower one.
double GameController::ValueAt(const UpgradeData& data, std::int32_t atLevel) {
  if (data.values.empty()) return 0;
  const auto index = static_cast<std::size_t>(
      std::clamp(atLevel, 0, static_cast<std::int32_t>(data.values.size()) - 1));
  return data.values[index];
}

TUFT_FIELDS(GameController, Component) {
  fields.Field("plants", &GameController::plants);
  fields.Field("moneyView", &GameController::moneyView);
  fields.Field("field", &GameController::field);
  fields.Field("level", &GameController::level);
  // This is a starting value: a GrassCost upgrade acting on grass replaces it during Start.
  fields.Field("costPerGrass", &GameController::costPerGrass).Unit("money per blade").Min(0);
  fields.Field("incomeBuster", &GameController::incomeBuster);
  fields.Field("growBuster", &GameController::growBuster);
  fields.Field("upgradePanel", &GameController::upgradePanel);
  fields.Field("dronesContainer", &GameController::dronesContainer);
  fields.Field("money", &GameController::money);
  fields.Field("bonusesController", &GameController::bonusesController);
  fields.Field("fingerCutIncomeMultiplier", &GameController::fingerCutIncomeMultiplier).Min(0);
  fields.Field("offlineIncomeController", &GameController::offlineIncomeController);
  fields.Field("rateWindow", &GameController::rateWindow);
  fields.Field("delayToRate", &GameController::delayToRate).Unit("seconds of game time").Min(0);
  fields.Field("fullOfflineIncome", &GameController::fullOfflineIncome);
  fields.Field("cheatsEnable", &GameController::cheatsEnable);
  fields.Field("increaseMoneyButton", &GameController::increaseMoneyButton);
  fields.Field("permanentLevelButton", &GameController::permanentLevelButton);
  fields.Field("fieldUpButton", &GameController::fieldUpButton);
  fields.Field("fieldDownButton", &GameController::fieldDownButton);
  fields.Field("noAdsOffButton", &GameController::noAdsOffButton);
  fields.Field("debugEnable", &GameController::debugEnable);
  fields.Field("adDebugButton", &GameController::adDebugButton);
}

}  // namespace tuft
