/*
 * Runs the game controller on a small real field with a real money store, drone container and
 * in-memory preferences, and checks how saved levels, purchases, cuts, restarts and pauses change
 * them. A test first writes the saved keys it needs, then StartController() builds the scene and
 * runs one frame, in which the controller restores its state. From there the test calls the
 * controller directly and reads the effect from the field, the drones, the balance, the
 * preferences or the log. The income rate and the last session time are static and live in the
 * preferences, so some tests use them without building a controller.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../field/FieldFixture.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "field/DronesContainer.h"
#include "field/Saw.h"
#include "game/CurrencyManager.h"
#include "game/GameController.h"
#include "game/ValueStoreUtils.h"
#include "model/DrawSettingsData.h"

namespace tuft {
namespace {

using fieldtest::CutType;
const std::filesystem::path kData = std::filesystem::path(TUFT_DATA_DIR);

// Builds one catalogue entry. values[n] is the effect at level n and cost[n] the price of leaving
// level n: with costs {100, 200, 300} the first purchase costs 100 and the second 200. The top
// level is the last index of the cost list, so its own entry is not charged.
std::shared_ptr<UpgradeData> Upgrade(UpgradeType type, UpgradeObjectType object,
                                     std::vector<double> values, std::vector<double> cost,
                                     UpgradeCostType costType = UpgradeCostType::Money) {
  auto data = std::make_shared<UpgradeData>();
  data->upgradeTypedData = type;
  data->upgradeObjectTypedData = object;
  data->values = std::move(values);
  data->cost = std::move(cost);
  data->costType = costType;
  return data;
}

// A 4 x 4 field with four grass kinds, three stages (multipliers 1, 3, 5), drones 1 and 5, and
// a small catalogue; the controller starts on the first frame.
class GameControllerTest : public fieldtest::FieldTest {
 protected:
  GameControllerTest() {
    // Only the global state is prepared here; the scene waits for StartController() so that each
    // test can save its levels first.
    PlayerPrefs::SetStore(store.get());
    Culture::SetCurrent("en-US");
  }
  // The store member is destroyed after this body, so PlayerPrefs must let go of it here.
  ~GameControllerTest() override { PlayerPrefs::SetStore(nullptr); }

  // Set saved keys and plantCount before calling this, because the frame at its end makes the
  // controller read them. It returns a reference, so a failed load is reported with EXPECT; ASSERT
  // would need a void function.
  GameController& StartController() {
    field = Field({4, 4}, {0.5f, 0.5f}, TopCamera());
    std::string error;
    auto colouring = DrawSettingsData::Load(kData / "stages/stage_1.json", kData, error);
    EXPECT_TRUE(colouring) << error;

    std::vector<FieldData::DroneTemplate> drones;
    // Two drone types that are not neighbours, so a lookup has to go by type and not by position
    // in the list.
    for (UpgradeType type : {UpgradeType::Drone1, UpgradeType::Drone5}) {
      FieldData::DroneTemplate drone;
      drone.type = type;
      drone.startDirection = {0, 1};
      drones.push_back(drone);
    }
    GameObject* dronesObject = GameObject::Create("Drones");
    container = dronesObject->AddComponent<DronesContainer>();
    container->dronesPrefabs = FieldData::FieldTemplates::BuildDronePrefabs({drones});

    GameObject* moneyObject = GameObject::Create("Money");
    // The fields are set while the object is inactive, so that activation does not run with a
    // default key.
    moneyObject->SetActive(false);
    money = moneyObject->AddComponent<CurrencyManager>();
    money->saveKey = "Balance";
    money->initOnStart = false;
    moneyObject->SetActive(true);

    GameObject* o = GameObject::Create("GameController");
    o->SetActive(false);
    controller = o->AddComponent<GameController>();
    controller->field = field;
    controller->dronesContainer = container;
    controller->money = money;
    for (int kind = 0; kind < plantCount; ++kind) {
      FieldData::GrassTemplate blade = fieldtest::TestBladeData();
      // The templates' own times are 20 to 23, apart from every SpeedGrow value, so a blade's time
      // shows whether it came from its template or from an upgrade.
      blade.timeForGrow = 20 + kind;
      controller->plants.emplace_back(BladeTemplate(blade));
    }
    // One stage for each Restart level from 0 to 2.
    for (float multiplier : {1.0f, 3.0f, 5.0f}) {
      controller->stagesSettings.push_back(StageSettings{colouring, multiplier, {}});
    }
    using O = UpgradeObjectType;
    // At level 1 the four grass upgrades give 8, 7, 5 and 3, so the grow time alone tells which
    // kind is active. Restart and NoAds carry the two cost types that are not money.
    controller->datas = {
        Upgrade(UpgradeType::SpeedGrow, O::Grass, {10, 8, 6}, {10, 20, 30}),
        Upgrade(UpgradeType::GrassCost, O::Grass, {2, 3, 4}, {5, 50, 500}),
        Upgrade(UpgradeType::Drone1, O::Drone, {0, 3, 4}, {100, 200, 300}),
        Upgrade(UpgradeType::Drone5, O::Drone, {0, 3, 4, 5, 6}, {1, 2, 3, 4, 5}),
        Upgrade(UpgradeType::SpeedGrow2, O::Grass, {10, 7, 6}, {1, 1, 1}),
        Upgrade(UpgradeType::SpeedGrow3, O::Grass, {10, 5, 4}, {1, 1, 1}),
        Upgrade(UpgradeType::SpeedGrow4, O::Grass, {10, 3, 2}, {1, 1, 1}),
        Upgrade(UpgradeType::Restart, O::Grass, {0, 1, 2}, {1, 2, 0}, UpgradeCostType::Level),
        Upgrade(UpgradeType::NoAds, O::Shop, {0, 1}, {0, 0}, UpgradeCostType::Other),
    };
    // Activated last, when all links and the catalogue are in place.
    o->SetActive(true);
    Frames(1);
    return *controller;
  }

  double Balance() { return money->CurrentValue(); }

  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  LogCapture log;
  // Read once, in StartController(); lowering it leaves the higher grass kinds without a plant.
  int plantCount = 4;
  GrassField* field = nullptr;
  DronesContainer* container = nullptr;
  CurrencyManager* money = nullptr;
  GameController* controller = nullptr;
};

TEST_F(GameControllerTest, AFirstStartRestoresEverythingAtLevelZeroAndBuildsTheFirstStage) {
  GameController& game = StartController();
  for (const auto& [type, level] : game.CurrentLevels()) EXPECT_EQ(level, 0) << UpgradeTypeName(type);
  // One level for each of the nine catalogue entries, also for those with no saved key.
  EXPECT_EQ(game.CurrentLevels().size(), 9u);
  EXPECT_EQ(GameController::CurrentStage(), 0);
  EXPECT_EQ(game.RestartMultiplier(), 1.0);
  EXPECT_EQ(game.CurrentGrassPrefabIndex(), 0);
  EXPECT_EQ(game.CurrentGrassGrowSpeed(), 10);
  EXPECT_EQ(game.CostPerGrass(), 2);
  ASSERT_EQ(field->GrassesCount(), 16);
  // The level 0 value of SpeedGrow replaces the template's own 20.
  EXPECT_EQ(field->Grasses().front()->TimeForGrow(), 10);
  EXPECT_TRUE(container->Drones().empty());
  // Holds although initOnStart is false on the money store.
  EXPECT_TRUE(money->IsCurrencyInitialized());
}

TEST_F(GameControllerTest, ACutPaysByKindStageAndGrassKindAndAFingerATenth) {
  PlayerPrefs::SetInt("RestartLevel", 1);     // multiplier 3
  PlayerPrefs::SetInt("SpeedGrow3Level", 1);  // grass kind 2: x100
  GameController& game = StartController();
  std::vector<std::pair<MoneyTransactionType, double>> applied;
  // Attached after the start, so the list holds just the three cuts below.
  game.MoneyTransactionApply.Add(
      [&](MoneyTransactionType type, double amount) { applied.emplace_back(type, amount); });
  Grass& blade = *field->Grasses().front();
  game.OnGrassCut(blade, CutType::Saw);
  game.OnGrassCut(blade, CutType::Finger);
  game.OnGrassCut(blade, CutType::BombBonus);
  ASSERT_EQ(applied.size(), 3u);
  EXPECT_EQ(applied[0].first, MoneyTransactionType::DroneIncome);
  EXPECT_DOUBLE_EQ(applied[0].second, 600);  // 2 x 3 x 100
  EXPECT_EQ(applied[1].first, MoneyTransactionType::FingerIncome);
  // A tolerance is needed because the tenth is a float factor and not exactly 0.1 as a double.
  EXPECT_NEAR(applied[1].second, 60, 1e-4);
  EXPECT_EQ(applied[2].first, MoneyTransactionType::BombIncome);
  EXPECT_DOUBLE_EQ(applied[2].second, 600);
  // The sum of the three payments, 600 + 60 + 600, on an empty balance.
  EXPECT_NEAR(Balance(), 1260, 1e-4);
}

TEST_F(GameControllerTest, AnOldSawKeyMovesToTheDroneKey) {
  // A save that holds just the old key. The start must copy the level to the new key, delete the
  // old one and then use the level: Drone5 at level 4 flies at values[4] = 6.
  PlayerPrefs::SetInt("Saw5Level", 4);
  GameController& game = StartController();
  EXPECT_EQ(game.CurrentLevel(UpgradeType::Drone5), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("Drone5Level", -1), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("Saw5Level"));
  ASSERT_NE(container->Drone(UpgradeType::Drone5), nullptr);
  EXPECT_FLOAT_EQ(container->Drone(UpgradeType::Drone5)->speed, 6);
}

TEST_F(GameControllerTest, AnOldSawKeyIsIgnoredWhenTheDroneKeyHoldsALevel) {
  // With both keys present the drone key wins, and the old key is left in the store untouched.
  PlayerPrefs::SetInt("Saw1Level", 2);
  PlayerPrefs::SetInt("Drone1Level", 1);
  GameController& game = StartController();
  EXPECT_EQ(game.CurrentLevel(UpgradeType::Drone1), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("Saw1Level"));
}

TEST_F(GameControllerTest, SavedLevelsAreClampedToTheCostList) {
  // One level above the range, one below it and one above a longer list. Three costs allow levels
  // 0 to 2, so 99 becomes 2; five costs allow 0 to 4, so 7 becomes 4; a negative level becomes 0.
  PlayerPrefs::SetInt("GrassCostLevel", 99);
  PlayerPrefs::SetInt("SpeedGrowLevel", -3);
  PlayerPrefs::SetInt("Drone5Level", 7);
  GameController& game = StartController();
  EXPECT_EQ(game.CurrentLevel(UpgradeType::GrassCost), 2);
  EXPECT_EQ(game.CostPerGrass(), 4);
  EXPECT_EQ(game.CurrentLevel(UpgradeType::SpeedGrow), 0);
  EXPECT_EQ(game.CurrentLevel(UpgradeType::Drone5), 4);
}

TEST_F(GameControllerTest, TheHighestOwnedGrassKindWinsAtStartWhateverTheOrder) {
  // The lower kinds are saved at a higher level than the top one, and SpeedGrow4 also stands after
  // them in the catalogue. Its kind 3 must win with its own level 1 value, 3.
  PlayerPrefs::SetInt("SpeedGrow4Level", 1);
  PlayerPrefs::SetInt("SpeedGrow2Level", 2);
  PlayerPrefs::SetInt("SpeedGrowLevel", 2);
  GameController& game = StartController();
  EXPECT_EQ(game.CurrentGrassPrefabIndex(), 3);
  EXPECT_EQ(game.CurrentGrassGrowSpeed(), 3);
  EXPECT_EQ(field->Grasses().front()->TimeForGrow(), 3);
}

TEST_F(GameControllerTest, TooFewPlantsAtStartKeepTheKindAndSayHowManyAreNeeded) {
  // Plants 0 and 1 exist, but SpeedGrow3 asks for index 2. The controller keeps kind 0 and logs
  // the count it needs, 3, not the index.
  plantCount = 2;
  PlayerPrefs::SetInt("SpeedGrow3Level", 1);
  GameController& game = StartController();
  EXPECT_EQ(game.CurrentGrassPrefabIndex(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[GameController - Start] Not enough plants. Plants less then 3"));
}

TEST_F(GameControllerTest, BuyingSpeedGrow3SkipsTheSecondKindAndRegrowsTheGrid) {
  GameController& game = StartController();
  money->Transaction(10);
  // Kept for comparing addresses; it must not be dereferenced once the grid has been rebuilt.
  const Grass* before = field->Grasses().front().Get();
  game.OnUpgrade(UpgradeType::SpeedGrow3);
  // The regrown grid is checked after a frame.
  Frames(1);
  EXPECT_EQ(game.CurrentLevel(UpgradeType::SpeedGrow3), 1);
  EXPECT_EQ(game.CurrentGrassPrefabIndex(), 2);
  EXPECT_EQ(game.CurrentGrassGrowSpeed(), 5);
  // The new kind raises the price from 2 to 2 x 1 x 100.
  EXPECT_EQ(game.CostPerGrass(), 200);
  ASSERT_EQ(field->GrassesCount(), 16);
  EXPECT_NE(field->Grasses().front().Get(), before);
  EXPECT_EQ(field->Grasses().front()->TimeForGrow(), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("SpeedGrow3Level"), 1);
  // 10 less the cost of 1 for leaving level 0.
  EXPECT_DOUBLE_EQ(Balance(), 9);

  // A lower kind bought later changes neither the kind nor the time.
  game.OnUpgrade(UpgradeType::SpeedGrow2);
  // The purchase itself still counts and its level rises; just the active kind and its time stay.
  EXPECT_EQ(game.CurrentLevel(UpgradeType::SpeedGrow2), 1);
  EXPECT_EQ(game.CurrentGrassPrefabIndex(), 2);
  EXPECT_EQ(game.CurrentGrassGrowSpeed(), 5);
}

TEST_F(GameControllerTest, APurchaseSpendsAfterTheEffectAndIsRefusedWithoutTheMoney) {
  GameController& game = StartController();
  // Enough for the first level at 100 but not for the second at 200, which leaves 20 for the
  // refused purchase.
  money->Transaction(120);
  game.OnUpgrade(UpgradeType::Drone1);
  EXPECT_EQ(game.CurrentLevel(UpgradeType::Drone1), 1);
  ASSERT_NE(container->Drone(UpgradeType::Drone1), nullptr);
  EXPECT_FLOAT_EQ(container->Drone(UpgradeType::Drone1)->speed, 3);
  EXPECT_DOUBLE_EQ(Balance(), 20);

  game.OnUpgrade(UpgradeType::Drone1);
  // A refusal changes neither level nor balance, and it is logged as information, not as an error.
  EXPECT_EQ(game.CurrentLevel(UpgradeType::Drone1), 1);
  EXPECT_DOUBLE_EQ(Balance(), 20);
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "[Game Controller - OnUpgrade] Not enough currency. Current currency "
                           "value = 20, Cost = 200"));

  // A type without an entry in this catalogue is an error in the log, and the call returns
  // normally.
  game.OnUpgrade(UpgradeType::Drone9);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "[Game Controller - OnUpgrade] Not find upgrade data. Upgrade type = Drone9"));
}

TEST_F(GameControllerTest, LevelCostsAreCheckedButNotSpentAndTheTopLevelIsNotPassed) {
  GameController& game = StartController();
  money->Transaction(30);
  // Costs 5 and leaves 25, so the next purchase at 50 is refused and the level stays 1.
  game.OnUpgrade(UpgradeType::GrassCost);
  game.OnUpgrade(UpgradeType::GrassCost);  // 50 needed
  EXPECT_EQ(game.CurrentLevel(UpgradeType::GrassCost), 1);
  // 25 + 1000 - 50 = 975. The purchase after that meets the top level and must not take anything.
  money->Transaction(1000);
  game.OnUpgrade(UpgradeType::GrassCost);
  game.OnUpgrade(UpgradeType::GrassCost);  // at the top
  EXPECT_EQ(game.CurrentLevel(UpgradeType::GrassCost), 2);
  EXPECT_DOUBLE_EQ(Balance(), 975);
  game.OnUpgrade(UpgradeType::NoAds);  // an Other cost of 0: nothing spent
  EXPECT_EQ(game.CurrentLevel(UpgradeType::NoAds), 1);
  EXPECT_DOUBLE_EQ(Balance(), 975);
}

TEST_F(GameControllerTest, ARestartResetsEverythingButTheStageAndBuildsTheNewField) {
  PlayerPrefs::SetInt("Drone1Level", 2);
  PlayerPrefs::SetInt("GrassCostLevel", 2);
  PlayerPrefs::SetInt("SpeedGrow2Level", 1);
  // Written straight to the store, so that the zero read after the restart can come only from the
  // reset.
  ValueStoreUtils::SetDouble(GameController::kLastIncomePerSecondKey, 12);
  GameController& game = StartController();
  // Gives the restart a balance to wipe; the zero further down is the reset at work, not a price
  // being paid.
  money->Transaction(500);
  ASSERT_EQ(container->Drones().size(), 1u);

  game.OnUpgrade(UpgradeType::Restart);
  Frames(1);
  EXPECT_EQ(GameController::CurrentStage(), 1);
  EXPECT_EQ(game.RestartMultiplier(), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("RestartLevel"), 1);
  // The default of -1 tells a stored zero from a missing key. Drone5Level was not saved by the
  // test and must hold zero too.
  for (const char* key : {"Drone1Level", "GrassCostLevel", "SpeedGrow2Level", "Drone5Level"}) {
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
  }
  EXPECT_EQ(game.CurrentGrassPrefabIndex(), 0);
  EXPECT_EQ(game.CostPerGrass(), 6);  // 2 x 3
  EXPECT_DOUBLE_EQ(Balance(), 0);     // a Level cost spends nothing
  EXPECT_TRUE(container->Drones().empty());
  EXPECT_EQ(GameController::LastIncomePerSecond(), 0);
  ASSERT_EQ(field->GrassesCount(), 16);
  // Differs from a first start, where the blades take SpeedGrow's level 0 value of 10.
  EXPECT_EQ(field->Grasses().front()->TimeForGrow(), 20);  // the first kind's own time
}

TEST_F(GameControllerTest, TheFirstPauseNoticeIsIgnoredAndALaterPauseStoresRateAndTime) {
  StartController();
  // Fixed after the start, so the stored session time can be compared tick for tick.
  Clock::SetFixed(DateTime(2026, 3, 4, 5, 6, 7));
  controller->OnApplicationPause(true);
  EXPECT_FALSE(PlayerPrefs::HasKey(GameController::kLastSessionKey));
  controller->OnApplicationPause(true);
  ASSERT_TRUE(PlayerPrefs::HasKey(GameController::kLastSessionKey));
  EXPECT_EQ(GameController::LastSession().Ticks(), Clock::Now().Ticks());
  // The fixture does not touch the clock, so the test releases it itself; otherwise later tests
  // would run at this fixed time.
  Clock::ClearFixed();
}

TEST_F(GameControllerTest, TheStoredRateKeepsTheLargerValueUnlessSetToZero) {
  GameController::SetLastIncomePerSecond(5);
  // A smaller rate must not replace the stored 5. Zero is the one lower value that gets through,
  // which is what lets a restart clear the rate.
  GameController::SetLastIncomePerSecond(3);
  EXPECT_EQ(GameController::LastIncomePerSecond(), 5);
  GameController::SetLastIncomePerSecond(0);
  EXPECT_EQ(GameController::LastIncomePerSecond(), 0);
}

// A bad rate read as it stands would offer a negative or NaN income on every return.
TEST_F(GameControllerTest, AStoredRateOutOfRangeReadsAsZeroAndABadOneIsNotStored) {
  // Each text goes directly into the store, past the setter's own check, as a damaged save would.
  // A fresh capture in each round keeps the expected count at one error.
  for (const char* text : {"NaN", "-Infinity", "-1e308", "-3"}) {
    PlayerPrefs::SetString(GameController::kLastIncomePerSecondKey, text);
    LogCapture rateLog;
    EXPECT_EQ(GameController::LastIncomePerSecond(), 0) << text;
    EXPECT_EQ(rateLog.Count(LogLevel::Error), 1u) << text;
  }
  // A good value to start from: each refused rate below must leave this text as it is and log one
  // error.
  GameController::SetLastIncomePerSecond(4);
  for (double bad : {-1.0, std::nan(""), HUGE_VAL}) {
    LogCapture rateLog;
    GameController::SetLastIncomePerSecond(bad);
    EXPECT_EQ(PlayerPrefs::GetString(GameController::kLastIncomePerSecondKey), "4") << bad;
    EXPECT_EQ(rateLog.Count(LogLevel::Error), 1u) << bad;
  }
}

TEST_F(GameControllerTest, AnUnparsableLastSessionReadsAsNow) {
  // The text cannot be parsed, so the current time is returned, which makes the time away zero.
  PlayerPrefs::SetString(GameController::kLastSessionKey, "not a date");
  Clock::SetFixed(DateTime(2026, 1, 2, 3, 4, 5));
  EXPECT_EQ(GameController::LastSession().Ticks(), Clock::Now().Ticks());
  Clock::ClearFixed();
}

}  // namespace
}  // namespace tuft
