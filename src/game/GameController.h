#pragma once
// The spine of the game: at its start it wires the money store, the field, the drones and the
// sounds together, restores the saved upgrade levels (and with them the stage, its income
// multiplier, the grass kind, the regrowth time and the price per blade), builds the stage's
// field and recreates the owned drones. During play it turns every cut blade into a money
// transaction, buys upgrades and applies them, restarts into a new field, and records the drone
// income rate and the time when the app leaves the foreground.
//
// The bonus drops and store are not linked yet. Purchases come from the upgrade panel's clicks.
// Every cut pays the income booster's multiplier (1 while none runs); on a first run the rating
// prompt's moment is recorded delayToRate seconds of game time after the start.
//
// Hooks: Start runs the whole start sequence once; OnApplicationPause ignores its first notice
// and then stores the rate and time on pause; OnApplicationQuit stores them too.
// Saved keys: "<UpgradeType name>Level" for every upgrade (all at once on every level change),
// "LastIncomePerSecond" and "LastSession".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "boosters/MoneyAccount.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "audio/SoundType.h"
#include "engine/time/DateTime.h"
#include "field/Grass.h"
#include "model/MoneyTransactionType.h"
#include "model/StageSettings.h"
#include "model/UpgradeData.h"

namespace tuft {

class BonusesController;
class Button;
class CurrencyManager;
class DronesContainer;
class GrassField;
class GrowBuster;
class IncomeBusterButton;
class LevelController;
class OfflineIncomeController;
class RateWindow;
class ScoreView;
class UpgradePanel;

class GameController : public Component, public MoneyAccount {
  TUFT_COMPONENT(GameController)
 public:
  static constexpr const char* kLastIncomePerSecondKey = "LastIncomePerSecond";
  static constexpr const char* kLastSessionKey = "LastSession";

  GameController() { UseFrameHooks(0); }

  // Raised after every transaction made through MoneyTransaction, refused or not.
  Event<MoneyTransactionType, double> MoneyTransactionApply;

  // ---- Designer data.
  std::vector<std::shared_ptr<UpgradeData>> datas;  // each type at most once; restore order
  std::vector<Ref<Grass>> plants;                   // grass kinds, index = kind
  Ref<ScoreView> moneyView;                         // may be none
  Ref<GrassField> field;
  Ref<LevelController> level;
  double costPerGrass = 1;
  Ref<IncomeBusterButton> incomeBuster;  // may be none: cuts then pay x1
  Ref<GrowBuster> growBuster;            // may be none
  Ref<UpgradePanel> upgradePanel;        // may be none
  Ref<DronesContainer> dronesContainer;
  Ref<CurrencyManager> money;
  Ref<BonusesController> bonusesController;  // may be none: no bonus drops
  float fingerCutIncomeMultiplier = 0.1f;
  Ref<OfflineIncomeController> offlineIncomeController;
  Ref<RateWindow> rateWindow;  // may be none
  float delayToRate = 60;     // seconds of game time
  std::vector<StageSettings> stagesSettings;  // index = stage
  bool fullOfflineIncome = true;
  bool cheatsEnable = false;
  Ref<Button> increaseMoneyButton, permanentLevelButton, fieldUpButton, fieldDownButton,
      noAdsOffButton;  // each may be none
  bool debugEnable = false;
  Ref<Button> adDebugButton;  // may be none

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  // Leaves every event of the collaborators it subscribed to.
  void OnDestroy() override;

  // Changes the balance through the money store (its refusal is ignored), then raises
  // MoneyTransactionApply.
  void MoneyTransaction(MoneyTransactionType type, double amount) override;
  // costPerGrass x restartMultiplier x 10 ^ grass kind.
  double CostPerGrass() const;
  // CostPerGrass x the field's saw cuts per second.
  double MoneyPerSecondDrone() const override;
  // The money display's text of an amount.
  std::string AmountText(double amount) const override;
  static std::int32_t CurrentStage() { return currentStage; }

  // The stored rate, 0 when it is below 0; a new non-zero value keeps the larger of it and the
  // stored one, and one below 0 or not finite is refused.
  static double LastIncomePerSecond();
  static void SetLastIncomePerSecond(double value);
  // The stored moment in the current culture; now when absent or unparsable.
  static DateTime LastSession();
  static void SetLastSession(const DateTime& value);

  void SetAdDebugMode();
  void TestCreateSaw();

  // Handlers, public so that the scene and tests can drive them like the events do.
  void OnGrassCut(Grass& grass, Grass::GrassCutType type);
  void OnUpgrade(UpgradeType type);
  void OnLevelUp(double reward);
  // Sets, saves and applies one upgrade's level; `quietly` has no effect.
  void SetUpgradeLevel(UpgradeType type, std::int32_t upgradeLevel, bool quietly = false);
  // The debug buttons' jump to another stage; the saved Restart level stays.
  void ChangeField(std::int32_t stage);

  // ---- Run-time state, read-only.
  // The level of an upgrade of `datas`; -1 for one that is not there.
  std::int32_t CurrentLevel(UpgradeType type) const;
  const std::map<UpgradeType, std::int32_t>& CurrentLevels() const { return currentLevels; }
  double RestartMultiplier() const { return restartMultiplier; }
  std::int32_t CurrentGrassPrefabIndex() const { return currentGrassPrefabIndex; }
  double CurrentGrassGrowSpeed() const { return currentGrassGrowSpeed; }
  UpgradeData* FindData(UpgradeType type) const;

 private:
  void SubscribeMoney();
  // Subscribes to an event of `owner`, left again at OnDestroy while the owner lives.
  template <class T, class E, class H>
  void Subscribe(const Ref<T>& owner, E& event, H handler);
  void InitCurrentLevels();
  void ApplyStartEffect(const UpgradeData& data, std::int32_t upgradeLevel);
  
  void SaveLevels() const;
  void RestartGame();
  void UpdateEnvironment();
  void InitCheats();
  void CalculateAndShowOfflineIncome();
  const StageSettings* Stage(std::int32_t stage) const;
  static double ValueAt(const UpgradeData& data, std::int32_t upgradeLevel);
  static void PlayPair(SoundType first, SoundType second);

  std::vector<std::function<void()>> unsubscribe_;
  std::map<UpgradeType, std::int32_t> currentLevels;
  inline static std::int32_t currentStage = 0;
  double restartMultiplier = 1;
  std::int32_t currentGrassPrefabIndex = 0;
  double currentGrassGrowSpeed = 10;
  bool firstPause = false;
};

}  // namespace tuft
