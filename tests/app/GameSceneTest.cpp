// The assembled scene "Game" as a player meets it: a drag over the field cuts and pays, the
// balance shows at the top, the global level fills, and the dump reports all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolder.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using nlohmann::json;

TEST(GameSceneTest, ADragCutsPaysFillsTheLevelAndShowsInTheDump) {
  testing::TempDir dir;
  testing::WriteFile(dir / "s.jsonl",
                     "{\"frames\": 10}\n"
                     "{\"pointer\": \"down\", \"x\": 150, \"y\": 300}\n"
                     "{\"frames\": 2}\n"
                     "{\"pointer\": \"move\", \"x\": 400, \"y\": 600}\n"
                     "{\"frames\": 2}\n"
                     "{\"pointer\": \"up\", \"x\": 400, \"y\": 600}\n"
                     "{\"frames\": 90}\n"
                     "{\"dump\": \"" + (dir / "d.json").string() + "\"}\n");
  const auto run = testing::RunAppWith({"--headless", "--seed", "4", "--save-dir",
                                        (dir / "save").string(), "--script",
                                        (dir / "s.jsonl").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Every part of the scene found the scene file's objects it gives its data to.
  for (const LogLine& line : run.log) EXPECT_NE(line.level, LogLevel::Error) << line.text;

  const json dump = json::parse(testing::ReadFile(dir / "d.json"));
  const json& game = dump["game"];
  const int cuts = game["field"]["cuts"]["Finger"].get<int>();
  EXPECT_GT(cuts, 20) << "the drag crosses the field";
  EXPECT_EQ(game["field"]["blades"], 960);
  EXPECT_LT(game["field"]["grown"].get<int>(), 960);
  EXPECT_GT(game["balance"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(game["globalProgress"].get<double>(), game["balance"].get<double>())
      << "every income also fills the global level";
  EXPECT_EQ(game["windows"], (json{{"FlyingMoneyWindow", false},
                                   {"GrowBusterWindow", false},
                                   {"LevelUpWindow", false},
                                   {"OfflineWindow", false},
                                   {"RestartWindow", false}}));
  EXPECT_EQ(game["layout"], "Portrait") << "the default window is portrait";

  const json& ui = game["ui"];
  auto money = std::find_if(ui.begin(), ui.end(),
                            [](const json& entry) { return entry["path"] == "Hud Canvas/Money"; });
  ASSERT_NE(money, ui.end()) << ui;
  EXPECT_EQ((*money)["text"].get<std::string>().front(), '$');
  EXPECT_NE((*money)["text"], "$0.0") << "the count-up has reached the label";
  auto level = std::find_if(ui.begin(), ui.end(), [](const json& entry) {
    return entry["path"] == "Hud Canvas/LevelBar/LevelLabel";
  });
  ASSERT_NE(level, ui.end());
  EXPECT_EQ((*level)["text"], "Level 1") << "the level's term is translated";
}

// In a 16:9 window the field sits left of the list: a drag where it is drawn cuts.
TEST(GameSceneTest, ALandscapeWindowCutsWhereItDrawsTheField) {
  testing::TempDir dir;
  testing::WriteFile(dir / "s.jsonl",
                     "{\"frames\": 10}\n"
                     "{\"pointer\": \"down\", \"x\": 320, \"y\": 300}\n"
                     "{\"frames\": 2}\n"
                     "{\"pointer\": \"move\", \"x\": 680, \"y\": 700}\n"
                     "{\"frames\": 2}\n"
                     "{\"pointer\": \"up\", \"x\": 680, \"y\": 700}\n"
                     "{\"frames\": 5}\n"
                     "{\"dump\": \"" + (dir / "d.json").string() + "\"}\n");
  const auto run = testing::RunAppWith({"--headless", "--size", "1600x900", "--seed", "4",
                                        "--save-dir", (dir / "save").string(), "--script",
                                        (dir / "s.jsonl").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const LogLine& line : run.log) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  const json game = json::parse(testing::ReadFile(dir / "d.json"))["game"];
  EXPECT_EQ(game["layout"], "Wide");
  EXPECT_GT(game["field"]["cuts"]["Finger"].get<int>(), 20) << "the drag crosses the field";
}

// The player's first trip to the background already records the drones' rate: the start itself
// was the first notice the game ignores. An hour later the offline window offers the income.
TEST(GameSceneTest, TheFirstPauseRecordsTheRateAndAnHourAwayOffersOfflineIncome) {
  testing::TempDir dir;
  std::string script;
  // Holding the finger down for over a second passes the first-run hint, which the window needs.
  script += "{\"pointer\": \"down\", \"x\": 270, \"y\": 300}\n{\"seconds\": 1.5}\n";
  script += "{\"pointer\": \"up\", \"x\": 270, \"y\": 300}\n{\"seconds\": 10}\n";
  script += "{\"pause\": true}\n{\"clock\": 3600}\n{\"pause\": false}\n{\"frames\": 3}\n";
  script += "{\"dump\": \"" + (dir / "d.json").string() + "\"}\n";
  testing::WriteFile(dir / "s.jsonl", script);
  const auto run = testing::RunAppWith({"--headless", "--seed", "4", "--drones", "2",
                                        "--save-dir", (dir / "save").string(), "--script",
                                        (dir / "s.jsonl").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const json dump = json::parse(testing::ReadFile(dir / "d.json"));
  EXPECT_EQ(dump["tutorial"]["passed"], true);
  const double rate = std::stod(dump["prefs"]["LastIncomePerSecond"].get<std::string>());
  EXPECT_GT(rate, 0) << "the two drones cut on their own";
  EXPECT_EQ(dump["game"]["windows"]["OfflineWindow"], true);
  std::string title, body;
  for (const json& entry : dump["game"]["ui"]) {
    if (entry["path"] == "Hud Canvas/OfflineWindow/Panel/Label") title = entry["text"];
    if (entry["path"] == "Hud Canvas/OfflineWindow/Panel/Description") body = entry["text"];
  }
  EXPECT_EQ(title, "Welcome back!");
  EXPECT_EQ(body.rfind("You were away for 1 h", 0), 0u) << body;
}

// The end of a run writes what the batch still held and the moment of the quit: the save holds
// the balance the game showed last, not the one of the last batch.
TEST(GameSceneTest, TheEndOfARunSavesTheLastIncomeAndTheCloseTime) {
  testing::TempDir dir;
  testing::WriteFile(dir / "s.jsonl", "{\"seconds\": 4.2}\n{\"dump\": \"" +
                                          (dir / "d.json").string() + "\"}\n");
  const auto run = testing::RunAppWith({"--headless", "--seed", "4", "--drones", "6", "--culture",
                                        "en-US", "--save-dir", (dir / "save").string(),
                                        "--script", (dir / "s.jsonl").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json dump = json::parse(testing::ReadFile(dir / "d.json"));
  const double balance = dump["game"]["balance"].get<double>();
  ASSERT_GT(balance, 0) << "the drones earn";

  StoreOpenResult save = KeyValueStore::Open(SaveFolder::StoreFile(dir / "save"));
  ASSERT_TRUE(save) << save.error;
  EXPECT_DOUBLE_EQ(std::stod(save.store->GetString("Balance")), balance);
  const std::string closed = save.store->GetString("ApplicationCloseTime");
  ASSERT_FALSE(closed.empty());
  EXPECT_EQ(closed.find_first_not_of("0123456789"), std::string::npos) << closed;
}

}  // namespace
}  // namespace tuft
