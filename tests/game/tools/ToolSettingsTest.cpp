// The balancing tools' data files: the shipped ones load, and a bad one names file, path and
// problem.
#include <gtest/gtest.h>

#include "game/tools/GameplayBotSettings.h"
#include "game/tools/PacingExpectations.h"
#include "game/tools/SpeedStatisticSettings.h"

namespace tuft {
namespace {

TEST(ToolSettingsTest, ShippedFilesLoad) {
  std::string error;
  const auto bot = GameplayBotSettings::LoadFile(
      std::filesystem::path(TUFT_DATA_DIR) / GameplayBotSettings::kFile, error);
  // The settings are dereferenced next, so a failed load must stop the test with its message.
  ASSERT_TRUE(bot) << error;
  // The whole list is compared, so avoiding one more upgrade in the shipped file fails here as
  // well.
  EXPECT_EQ(bot->avoidUpgrade, std::vector<UpgradeType>{UpgradeType::NoAds});
  EXPECT_TRUE(SpeedStatisticSettings::LoadFile(
      std::filesystem::path(TUFT_DATA_DIR) / SpeedStatisticSettings::kFile, error))
      << error;
  EXPECT_TRUE(PacingExpectations::LoadFile(
      std::filesystem::path(TUFT_DATA_DIR) / "balance/expect.json", error))
      << error;
}

// Each text holds one fault, and Parse gets the file name only as a label for its message, so no
// file is needed.
TEST(ToolSettingsTest, BadBotFilesNameThePathAndTheProblem) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The limits are tried from outside: -1 is just below the allowed 0 to 1000, and a time scale of
  // 0 is refused because it must be greater than 0. An array fault carries its index, so Drone99
  // in second place is reported at [1]. The misspelt botActiv is refused as well, and its message
  // points at the root.
  const Case cases[] = {
      {R"({"cutInSecond": -1})", "bot.json: $.cutInSecond expected a number from 0 to 1000"},
      {R"({"timeScale": 0})", "bot.json: $.timeScale expected a number greater than 0"},
      {R"({"avoidUpgrade": ["Drone1", "Drone99"]})",
       "bot.json: $.avoidUpgrade[1] names no upgrade: \"Drone99\""},
      {R"({"avoidUpgrade": "Drone1"})",
       "bot.json: $.avoidUpgrade expected an array of upgrade names"},
      {R"({"botActiv": true})", "bot.json: $"},
      {R"({"showMPS": 1})", "bot.json: $.showMPS"},
      {"{", "bot.json: is not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(GameplayBotSettings::Parse(c.json, "bot.json", error)) << c.json;
    // Searching for the text instead of comparing it whole lets a case give only the stable part,
    // such as the path.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n" << error;
  }
}

TEST(ToolSettingsTest, BadExpectationsNameThePathAndTheProblem) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Field numbers start at 1 here, so field 0 is refused. A bound needs at least one limit, and a
  // maximum of 3 under a minimum of 5 could never be met. An upgrade name is checked where it is
  // needed and refused for a check that takes none, such as longestWait.
  const Case cases[] = {
      {R"({"bounds": []})", "x.json: $.bounds"},
      {R"({"bounds": [{"check": "fieldDone", "field": 1, "maxMinutes": 3}]})",
       "x.json: $.bounds[0].check expected \"fieldFinished\""},
      {R"({"bounds": [{"check": "fieldFinished", "field": 0, "maxMinutes": 3}]})",
       "x.json: $.bounds[0].field"},
      {R"({"bounds": [{"check": "fieldFinished", "field": 1}]})",
       "x.json: $.bounds[0] needs \"minMinutes\" or \"maxMinutes\""},
      {R"({"bounds": [{"check": "fieldFinished", "field": 1, "minMinutes": 5, "maxMinutes": 3}]})",
       "x.json: $.bounds[0].maxMinutes must not be below"},
      {R"({"bounds": [{"check": "upgradeBought", "field": 1, "upgrade": "Drone0", "maxMinutes": 3}]})",
       "x.json: $.bounds[0].upgrade names no upgrade"},
      {R"({"bounds": [{"check": "longestWait", "field": 1, "upgrade": "Drone1", "maxMinutes": 3}]})",
       "x.json: $.bounds[0].upgrade belongs only"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PacingExpectations::Parse(c.json, "x.json", error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n" << error;
  }
}

// Five bounds are judged against one hand-made record: three must come out broken and two
// undecided. Bounds count fields from 1 while the record counts from 0, so field 2 in a bound is
// field 1 in the record.
TEST(ToolSettingsTest, ExpectationsJudgeARecord) {
  std::string error;
  const auto bounds = PacingExpectations::Parse(R"({"bounds": [
      {"check": "fieldFinished", "field": 1, "minMinutes": 1, "maxMinutes": 4},
      {"check": "upgradeBought", "field": 1, "upgrade": "Drone1", "maxMinutes": 1},
      {"check": "longestWait", "field": 2, "maxMinutes": 2},
      {"check": "fieldFinished", "field": 2, "maxMinutes": 60},
      {"check": "upgradeBought", "field": 3, "upgrade": "Drone1", "maxMinutes": 1}]})",
                                                "x.json", error);
  ASSERT_TRUE(bounds) << error;
  SimulationRecord record;
  // The first field runs from 0 to 300 s. The second starts at 300 s and has no finish time, so it
  // is still open when the run ends.
  record.fields = {{0, 0, 300}, {1, 300, std::nullopt}};
  record.purchases = {
      {90, 0, "Drone1", 1, 200}, {300, 0, "Restart", 1, 12}, {330, 1, "GrassCost", 1, 20}};
  // The end of the run closes the last wait: 500 - 330 = 170 s, although no purchase ended it.
  record.endTime = 500;
  const PacingExpectations::Outcome outcome = bounds->Evaluate(record);
  // Field 1 took 5 minutes; its drone came after 1.5; field 2 has waited 170 s since 330 s.
  ASSERT_EQ(outcome.broken.size(), 3u);
  // 300 s is 5 minutes against 4 allowed; the 1 minute minimum of the same bound is met and adds
  // no message.
  EXPECT_EQ(outcome.broken[0],
            "x.json: $.bounds[0]: field 1 finished after 0:05:00, above the 4 minutes allowed");
  EXPECT_EQ(
      outcome.broken[1],
      "x.json: $.bounds[1]: field 1 Drone1 bought after 0:01:30, above the 1 minutes allowed");
  EXPECT_EQ(outcome.broken[2],
            "x.json: $.bounds[2]: field 2 waited 0:02:50 for a purchase (until the end of the "
            "run), above the 2 minutes allowed");
  // An open field or one never reached is no proof of a broken bound. Field 2 had run for 200 s of
  // its 60 minutes, and the record holds no third field.
  ASSERT_EQ(outcome.undecided.size(), 2u);
  EXPECT_NE(outcome.undecided[0].find("field 2 was not finished before the run ended"),
            std::string::npos);
  EXPECT_NE(outcome.undecided[1].find("field 3 was not reached"), std::string::npos);
}

}  // namespace
}  // namespace tuft
