// The rewards of the assembled scene "Game" as a script plays them: a bonus dropped by a cut and
// set off by a click on its path, the rain booster taken plainly and carried over a restart of
// the app, and the flying money caught and paid. The designer data is the shipped data with the
// pauses shortened, which is how a script makes them due.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Plays the reward features through scripts on a private copy of the shipped data. The constructor
// copies the data and shortens the delays, Run executes script lines and returns the dump they end
// with, and the tests compare fields of that dump. Runs within one test share a save folder, so a
// second Run behaves as a restart of the app with the first one's save. A data edit must come
// before the Run that is to see it.
class RewardsSceneTest : public ::testing::Test {
 protected:
  RewardsSceneTest() {
    fs::copy(fs::path(TUFT_DATA_DIR), dir / "data", fs::copy_options::recursive);
    // Leaves the bomb as the single kind of bonus, so a drop has a known name. The first kind is
    // copied out before the array is replaced, because the assignment discards the old elements.
    // Its longest delay of 1 lies below the 1.5 seconds the script waits before the cut.
    PatchScene("Bonuses", [](json& bonuses) {
      json& kinds = bonuses["components"][0]["prefabs"];
      json bomb = kinds[0];
      bomb["minTimeDelay"] = 0.5;
      bomb["maxTimeDelay"] = 1;
      kinds = json::array({bomb});
    });
    Patch("grow_booster.json", [](json& g) {
      g["minDelay"] = 1;
      g["maxDelay"] = 1.5;
    });
    // The script for the flying money waits 3 seconds, past the longest delay of 1.5. The value 25
    // is what the catch is later expected to pay.
    Patch("flying_money.json", [](json& f) {
      f["minTimeDelay"] = 1;
      f["maxTimeDelay"] = 1.5;
      f["defaultMoney"] = 25;
    });
  }

  // Reads a file of the copied boosters folder, lets the edit change the parsed value, and writes
  // it back. Edits add up: a later Patch of the same file starts from what the earlier one wrote.
  template <class Edit>
  void Patch(const char* name, Edit edit) {
    const fs::path file = dir / "data" / "boosters" / name;
    json value = json::parse(testing::ReadFile(file));
    edit(value);
    testing::WriteFile(file, value.dump(2));
  }

  // Edits the scene file's root object of that name.
  template <class Edit>
  void PatchScene(const char* object, Edit edit) {
    const fs::path file = dir / "data" / "scenes" / "game.json";
    json scene = json::parse(testing::ReadFile(file));
    // The loop edits each root with that name, and a name that matches none leaves the scene as it
    // was without a failure.
    for (json& root : scene["objects"]) {
      if (root["name"] == object) edit(root);
    }
    testing::WriteFile(file, scene.dump(2));
  }

  // Runs the script's lines and returns the dump it ends with.
  json Run(const std::string& lines, testing::AppRunResult* result = nullptr) {
    const fs::path dump = dir / "d.json";
    // A dump left by an earlier Run would otherwise be read as the result of a run that wrote
    // none. In that case the caller gets an empty object.
    fs::remove(dump);
    testing::WriteFile(dir / "s.jsonl", lines + "{\"dump\": \"" + dump.string() + "\"}\n");
    // The fixed seed keeps the random delays and drops repeatable from run to run.
    const auto run = testing::RunAppWith({"--headless", "--seed", "4", "--data-dir",
                                          (dir / "data").string(), "--save-dir",
                                          (dir / "save").string(), "--script",
                                          (dir / "s.jsonl").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (result) *result = run;
    return fs::exists(dump) ? json::parse(testing::ReadFile(dump)) : json::object();
  }

  testing::TempDir dir;
};

// One drag from (150, 300) to (400, 600). The frames between the steps let the game see the press,
// the move and the release one after another.
constexpr const char* kDrag =
    "{\"frames\": 10}\n"
    "{\"pointer\": \"down\", \"x\": 150, \"y\": 300}\n{\"frames\": 2}\n"
    "{\"pointer\": \"move\", \"x\": 400, \"y\": 600}\n{\"frames\": 2}\n"
    "{\"pointer\": \"up\", \"x\": 400, \"y\": 600}\n";

TEST_F(RewardsSceneTest, ACutDropsABonusThatAClickOnItsPathSetsOff) {
  // The first run stops before the click, to show that the bonus lies there and that no cut is
  // credited to the bomb yet. The second repeats the drag and adds the click.
  const json before = Run(std::string("{\"seconds\": 1.5}\n") + kDrag + "{\"frames\": 30}\n");
  const json& bonuses = before["game"]["bonuses"];
  ASSERT_EQ(bonuses.size(), 1u) << before["game"];
  EXPECT_EQ(bonuses[0]["path"], "Bonuses/BombBonus 1");
  EXPECT_GT(bonuses[0]["age"].get<double>(), 0);
  EXPECT_EQ(before["game"]["field"]["cuts"]["BombBonus"], 0);

  const json after = Run(std::string("{\"seconds\": 1.5}\n") + kDrag +
                         "{\"frames\": 30}\n{\"click\": \"Bonuses/BombBonus 1\"}\n"
                         "{\"frames\": 60}\n");
  EXPECT_GT(after["game"]["field"]["cuts"]["BombBonus"].get<int>(), 10) << "the blast cuts";
  for (const json& pickup : after["game"]["bonuses"]) {
    EXPECT_NE(pickup["name"], "BombBonus 1") << "set off, it is gone (a blast's cuts may drop more)";
  }
}

TEST_F(RewardsSceneTest, ThePlainRainBoosterRunsOnAcrossARestartAndEndsOnceItsTimeHasPassed) {
  const json taken = Run(
      "{\"seconds\": 2}\n{\"click\": \"Hud Canvas/GrowBuster\"}\n{\"frames\": 2}\n"
      "{\"click\": \"Hud Canvas/GrowBusterWindow/Panel/SimpleButton\"}\n{\"frames\": 2}\n");
  const json& booster = taken["game"]["growBooster"];
  ASSERT_EQ(booster["state"], "Active") << taken["game"];
  EXPECT_EQ(booster["multiplier"], 2);
  // Read two frames after the booster is taken, and used as the upper bound for the time left
  // after the restart.
  const double left = booster["remainingSeconds"].get<double>();
  EXPECT_GT(left, 55);
  EXPECT_TRUE(taken["prefs"].contains("GrowBuster"));

  // The script takes no booster, so an active state here can come only from the save folder.
  const json restarted = Run("{\"frames\": 2}\n");
  const json& again = restarted["game"]["growBooster"];
  EXPECT_EQ(again["state"], "Active");
  EXPECT_EQ(again["multiplier"], 2) << "the blades speed up again";
  EXPECT_LE(again["remainingSeconds"].get<double>(), left);
  // Up to ten seconds may be lost between the runs: with 59 left before, a value above 49 and up
  // to 59 passes.
  EXPECT_GT(again["remainingSeconds"].get<double>(), left - 10);

  // The clock moves on by 120 before the frames run; the booster must then have ended and its
  // stored key must be gone.
  const json later = Run("{\"clock\": 120}\n{\"frames\": 2}\n");
  EXPECT_EQ(later["game"]["growBooster"]["state"], "Hide");
  EXPECT_EQ(later["game"]["growBooster"]["active"], false);
  EXPECT_FALSE(later["prefs"].contains("GrowBuster"));
}

TEST_F(RewardsSceneTest, TheFlyingMoneyIsCaughtInFlightAndPaysItsValue) {
  // Two clicks are needed: the first catches the money in flight, the second takes the plain offer
  // in the window that opens.
  const json dump = Run(
      "{\"seconds\": 3}\n{\"click\": \"Hud Canvas/FlyingMoney\"}\n{\"frames\": 2}\n"
      "{\"click\": \"Hud Canvas/FlyingMoneyWindow/Panel/SimpleButton\"}\n{\"frames\": 60}\n");
  const json& game = dump["game"];
  EXPECT_EQ(game["flyingMoney"]["state"], "Hide");
  EXPECT_EQ(game["flyingMoney"]["value"], 25) << "no drones yet: the least value";
  // The balance equals the value exactly, so the payment is made once and nothing else has paid
  // in.
  EXPECT_DOUBLE_EQ(game["balance"].get<double>(), 25);
}

TEST_F(RewardsSceneTest, AFaultyRewardFileLeavesItsPieceOutWithOneLineAndTheGameGoesOn) {
  // Overwrites the constructor's delay of 1 with a number below the permitted range.
  Patch("grow_booster.json", [](json& g) { g["minDelay"] = -1; });
  testing::AppRunResult run;
  // Run itself expects exit code 0, so the faulty file must not end the app with an error.
  const json dump = Run("{\"seconds\": 2}\n", &run);
  EXPECT_TRUE(run.Logged(LogLevel::Error, (dir / "data" / "boosters" / "grow_booster.json").string() +
                                              ": $.minDelay expected a number greater than 0, "
                                              "found the number -1"));
  EXPECT_FALSE(dump["game"].contains("growBooster"));
  EXPECT_EQ(dump["game"]["flyingMoney"]["state"], "Show") << "the other pieces play on";
}

}  // namespace
}  // namespace tuft
