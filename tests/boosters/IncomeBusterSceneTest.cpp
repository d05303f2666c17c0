// The income booster and the first-run hint in the assembled scene "Game", driven by a script as
// a player would: a press on the booster's button watches the desktop's simulated video, the
// booster runs on the wall clock, and the press plus a drag are the two taps that pass the hint.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using nlohmann::json;

// A drag across the field, after `before` script lines; dumps to d.json.
json RunScene(testing::TempDir& dir, const std::string& before, const std::string& after = "") {
  testing::WriteFile(dir / "s.jsonl",
                     "{\"frames\": 10}\n" + before +
                         "{\"pointer\": \"down\", \"x\": 150, \"y\": 300}\n"
                         "{\"frames\": 2}\n"
                         "{\"pointer\": \"move\", \"x\": 350, \"y\": 650}\n"
                         "{\"frames\": 2}\n"
                         "{\"pointer\": \"up\", \"x\": 350, \"y\": 650}\n"
                         "{\"frames\": 5}\n" +
                         after + "{\"dump\": \"" + (dir / "d.json").string() + "\"}\n");
  const auto run = testing::RunAppWith({"--headless", "--seed", "4", "--quiet", "--save-dir",
                                        (dir / "save").string(), "--script",
                                        (dir / "s.jsonl").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return json::parse(testing::ReadFile(dir / "d.json"));
}

double PayPerCut(const json& dump) {
  const double cuts = dump["game"]["field"]["cuts"]["Finger"].get<double>();
  EXPECT_GT(cuts, 10);
  return dump["game"]["balance"].get<double>() / cuts;
}

TEST(IncomeBusterSceneTest, PressingTheButtonStartsTheBoosterWhichDoublesWhatTheDragPays) {
  testing::TempDir plain;
  const json unboosted = RunScene(plain, "");
  EXPECT_EQ(unboosted["booster"]["state"], "Show");
  EXPECT_EQ(unboosted["tutorial"]["shown"], true) << "one press is not enough";

  testing::TempDir boosted;
  const json dump = RunScene(boosted,
                        "{\"click\": \"Hud Canvas/IncomeBuster\"}\n"
                        "{\"frames\": 20}\n");
  const json& booster = dump["booster"];
  EXPECT_EQ(booster["state"], "Timer");
  EXPECT_EQ(booster["multiplier"], 2.0);
  EXPECT_EQ(booster["activeFace"], true);
  EXPECT_EQ(booster["countdown"].get<std::string>().substr(0, 3), "04:");
  EXPECT_TRUE(dump["prefs"].contains("IncomeBuster")) << dump["prefs"];
  EXPECT_NEAR(PayPerCut(dump) / PayPerCut(unboosted), 2.0, 1e-9);

  EXPECT_EQ(dump["tutorial"]["passed"], true) << "the press and the drag are two taps";
  EXPECT_EQ(dump["tutorial"]["shown"], false);
  EXPECT_EQ(dump["prefs"]["PlayerPassedTutorial"], 1);
}

TEST(IncomeBusterSceneTest, TheBoosterEndsOnceFiveMinutesOfWallClockHavePassed) {
  testing::TempDir dir;
  const json dump = RunScene(dir,
                        "{\"click\": \"Hud Canvas/IncomeBuster\"}\n"
                        "{\"frames\": 20}\n",
                        "{\"clock\": 301}\n"
                        "{\"frames\": 2}\n");
  EXPECT_EQ(dump["booster"]["state"], "Show");
  EXPECT_EQ(dump["booster"]["idleFace"], true);
  EXPECT_FALSE(dump["prefs"].contains("IncomeBuster"));
}

}  // namespace
}  // namespace tuft
