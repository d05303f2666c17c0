/*
 * Checks the economy data from single upgrade and visual records up to the loaded data folder. The
 * first tests cover level lookups and the enum names used in saved data. The shipped data is then
 * loaded and cross-checked against the level tables. The remaining tests feed faulty upgrades and
 * stages, built in memory or in a temporary folder, and expect a refusal whose message names the
 * faulty path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/EconomyData.h"
#include "game/LevelTable.h"
#include "model/MoneyTransactionType.h"
#include "model/UpgradeData.h"
#include "model/UpgradeType.h"
#include "model/UpgradeVisualData.h"

namespace tuft {
namespace {

using json = nlohmann::json;

TEST(UpgradeDataTest, MaxLevelIsTheNumberOfValuesAndStaysCached) {
  UpgradeData data;
  data.values = {1, 2, 3};
  data.cost = {1, 2, 3};
  EXPECT_EQ(data.MaxLevel(), 3);
  // The count was cached by the first MaxLevel call, so a fourth value no longer changes it.
  // Values must be complete before the first call.
  data.values.push_back(4);
  EXPECT_EQ(data.MaxLevel(), 3);
}

TEST(UpgradeVisualDataTest, TheLatestEntryStartingAtOrBelowTheLevelApplies) {
  UpgradeVisualData visual;
  // With no entries there is nothing to fall back on, so the lookup gives null and callers must
  // check for it.
  EXPECT_EQ(visual[0], nullptr);
  for (int start : {0, 5, 10}) {
    LevelVisualData entry;
    entry.startUseLevel = start;
    visual.LevelsSettings.push_back(entry);
  }
  // Level 4 lies between starts 0 and 5, so the entry at 0 still applies; 5 switches exactly at
  // its start, and 99 stays with the last entry.
  EXPECT_EQ(visual[4]->startUseLevel, 0);
  EXPECT_EQ(visual[5]->startUseLevel, 5);
  EXPECT_EQ(visual[99]->startUseLevel, 10);

  // Both entries start at 3. Level 0 is below them and falls back to the first entry; level 7 is
  // past both, and the tie also goes to the first.
  UpgradeVisualData late;
  for (const char* name : {"first", "second"}) {
    LevelVisualData entry;
    entry.startUseLevel = 3;
    entry.name = name;
    late.LevelsSettings.push_back(entry);
  }
  EXPECT_EQ(late[0]->name, "first");
  EXPECT_EQ(late[7]->name, "first");
  EXPECT_EQ(late.LevelsSettings[0].LabelName(), "Level 3");
}

TEST(UpgradeTypeTest, NamesAreTheSavedSpellings) {
  EXPECT_EQ(UpgradeTypeName(UpgradeType::Drone10), "Drone10");
  // The number is pinned as well as the name, so inserting a value earlier in the enum fails here.
  EXPECT_EQ(static_cast<int>(UpgradeType::Drone10), 13);
  EXPECT_EQ(UpgradeTypeFromName("SpeedGrow4"), UpgradeType::SpeedGrow4);
  EXPECT_EQ(MoneyTransactionTypeName(MoneyTransactionType::OfflineIncome), "OfflineIncome");
  // A number outside the enum gives an empty name rather than a failure.
  EXPECT_EQ(MoneyTransactionTypeName(static_cast<MoneyTransactionType>(8)), "");
}

// The shipped economy: every upgrade, a balanced first stage and a stage per Restart level.
TEST(EconomyDataTest, TheShippedDataLoadsWithEveryUpgrade) {
  EconomyData data;
  std::string error;
  ASSERT_TRUE(EconomyData::Load(TUFT_DATA_DIR, data, error)) << error;
  EXPECT_EQ(data.upgrades.size(), static_cast<std::size_t>(kUpgradeTypeCount));
  EXPECT_GE(data.stages.size(), 5u);
  for (const auto& upgrade : data.upgrades) {
    switch (upgrade->upgradeTypedData) {
      case UpgradeType::Restart:
        EXPECT_EQ(upgrade->costType, UpgradeCostType::Level);
        break;
      case UpgradeType::NoAds:
        EXPECT_EQ(upgrade->upgradeObjectTypedData, UpgradeObjectType::Shop);
        break;
      default:
        EXPECT_EQ(upgrade->costType, UpgradeCostType::Money);
        // Prices rise with the level.
        for (std::size_t i = 1; i + 1 < upgrade->cost.size(); ++i) {
          // The loop leaves out the last price: with four prices it compares entries 1 and 2 with
          // the ones before them, and entry 3 may be anything.
          EXPECT_GT(upgrade->cost[i], upgrade->cost[i - 1])
              << UpgradeTypeName(upgrade->upgradeTypedData) << " level " << i;
        }
    }
  }
  // Each stage must multiply by strictly more than the one before, so equal neighbours fail too.
  for (std::size_t i = 1; i < data.stages.size(); ++i) {
    EXPECT_GT(data.stages[i].stageMultiplier, data.stages[i - 1].stageMultiplier);
  }
  // Every new field needs a global level that the stage's own table reaches.
  const auto tables =
      LevelTableLoader::LoadDirectory(std::filesystem::path(TUFT_DATA_DIR) / "levels",
                                      data.stages.size(), error);
  // The tables are dereferenced below, so a failed load has to end the test here.
  ASSERT_TRUE(tables) << error;
  for (const auto& upgrade : data.upgrades) {
    if (upgrade->upgradeTypedData != UpgradeType::Restart) continue;
    // The last Restart price is left out, as in the price check above: three prices test stages 0
    // and 1 only.
    for (std::size_t stage = 0; stage + 1 < upgrade->cost.size(); ++stage) {
      // A stage beyond the last table is checked against the last table, which also keeps the
      // index in range.
      const LevelTable& table = (*tables)[std::min(stage, tables->size() - 1)];
      EXPECT_LE(upgrade->cost[stage], table.LevelCount()) << "stage " << stage;
    }
  }
}

// Builds an upgrade entry that is valid for most types, so a case only spells out the part it
// breaks. The defaults give two values and two prices, keeping the lengths equal.
json Entry(const char* type, const char* object = "Grass", json values = {1, 2},
           json cost = {3, 4}) {
  // The outer braces become a JSON object because each inner list is a pair that starts with a
  // string; the number lists stay arrays.
  return {{"upgradeTypedData", type}, {"upgradeObjectTypedData", object}, {"costType", "Money"},
          {"values", values}, {"cost", cost}};
}

struct BadUpgrades {
  const char* name;
  json root;
  const char* error;
};

class EconomyDataBadUpgradesTest : public ::testing::TestWithParam<BadUpgrades> {};

TEST_P(EconomyDataBadUpgradesTest, GivesOneLineNamingThePath) {
  std::vector<std::shared_ptr<UpgradeData>> upgrades;
  std::string error;
  EXPECT_FALSE(EconomyData::ReadUpgrades(GetParam().root, upgrades, error));
  EXPECT_EQ(error, GetParam().error);
  // Nothing half read may reach the caller: in LengthsDiffer the Restart entry at index 0 is fine,
  // yet the list must still be empty.
  EXPECT_TRUE(upgrades.empty());
}

// Cases carry a valid Restart entry where its absence would be a second fault. UnknownType has
// none, which shows that a bad entry is reported before the missing Restart. LengthsDiffer passes
// three values against the two default prices, and DroneOnGrass keeps the default Grass object.
INSTANTIATE_TEST_SUITE_P(
    Cases, EconomyDataBadUpgradesTest,
    ::testing::Values(
        BadUpgrades{"LengthsDiffer",
                    {{"upgrades", {Entry("Restart"), Entry("GrassCost", "Grass", {1, 2, 3})}}},
                    "$.upgrades[1].cost has 2 entries but values has 3: one price per level"},
        BadUpgrades{"NoRestart",
                    {{"upgrades", {Entry("GrassCost")}}},
                    "$.upgrades has no Restart upgrade: the stages need one"},
        BadUpgrades{"Twice",
                    {{"upgrades", {Entry("Restart"), Entry("Restart")}}},
                    "$.upgrades[1].upgradeTypedData Restart is listed twice: each upgrade at most "
                    "once"},
        BadUpgrades{"UnknownType",
                    {{"upgrades", {Entry("Saw1")}}},
                    "$.upgrades[0].upgradeTypedData \"Saw1\" is not an upgrade type"},
        BadUpgrades{"DroneOnGrass",
                    {{"upgrades", {Entry("Restart"), Entry("Drone2")}}},
                    "$.upgrades[1].upgradeObjectTypedData must be Drone exactly for the drone "
                    "upgrades, found \"Grass\" for Drone2"},
        BadUpgrades{"NegativePrice",
                    {{"upgrades", {Entry("Restart", "Grass", {1, 2}, {3, -4})}}},
                    "$.upgrades[0].cost[1] expected a number of 0 or more, found the number -4"}),
    [](const auto& test) { return std::string(test.param.name); });

// A multiplier is a float: 1e39 would load as infinity and make every income infinite.
TEST(EconomyDataTest, AStageMultiplierBeyondAFloatIsRefused) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "tuft_economy_multiplier_test";
  // A run that was cut short may have left the folder behind, and copy_file reports an error when
  // its target already exists.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "economy");
  std::filesystem::create_directories(dir / "stages");
  std::filesystem::copy_file(std::filesystem::path(TUFT_DATA_DIR) / "stages/stage_1.json",
                             dir / "stages/stage_1.json");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before Load reads it. One Restart level needs only the one stage, leaving the multiplier as
  // the fault.
  std::ofstream(dir / "economy/upgrades.json")
      << json{{"upgrades", {Entry("Restart", "Grass", {0}, {0})}}}.dump();
  // 1e39 fits a double but exceeds the float maximum of about 3.4e38, so it is parsed before it is
  // refused.
  std::ofstream(dir / "economy/stages.json")
      << R"({"stages": [{"drawSettings": "stages/stage_1.json", "stageMultiplier": 1e39}]})";
  EconomyData data;
  std::string error;
  EXPECT_FALSE(EconomyData::Load(dir, data, error));
  EXPECT_NE(error.find("economy/stages.json: $.stages[0].stageMultiplier is 1e+39, beyond the largest number"),
            std::string::npos)
      << error;
  // The checks above are EXPECT, not ASSERT, so a failed one still reaches this cleanup.
  std::filesystem::remove_all(dir);
}

TEST(EconomyDataTest, AStageMissingForAReachableRestartLevelIsRefused) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tuft_economy_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "economy");
  std::filesystem::create_directories(dir / "stages");
  std::filesystem::copy_file(std::filesystem::path(TUFT_DATA_DIR) / "stages/stage_1.json",
                             dir / "stages/stage_1.json");
  // Restart has two levels with values 0 and 1, while the stage list below has only stage 0, so
  // the second level would lead to a stage that does not exist.
  json upgrades = {{"upgrades", {Entry("Restart", "Grass", {0, 1}, {1, 0})}}};
  json stages = {{"stages", {{{"drawSettings", "stages/stage_1.json"}, {"stageMultiplier", 1}}}}};
  std::ofstream(dir / "economy/upgrades.json") << upgrades.dump();
  std::ofstream(dir / "economy/stages.json") << stages.dump();
  EconomyData data;
  std::string error;
  EXPECT_FALSE(EconomyData::Load(dir, data, error));
  EXPECT_EQ(error, (dir / "economy/stages.json").string() +
                       ": $.stages has 1 stages but Restart reaches stage 1: add a stage for every "
                       "Restart level");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tuft
