// Headless runs driven by scripts, in-process, read back through the dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/backend/ClickTargets.h"
#include "engine/backend/DumpSections.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFolder.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::RunAppWith;
using testing::WriteFile;

// A dump section that reports the engine's state at the moment of each dump, and writes one
// entry to the store each time so that the flushes can be seen.
class Probe {
 public:
  // The section captures this, so the probe has to stay alive and in place until the last dump of
  // the run.
  Probe() {
    token_ = DumpSections::Add("probe", [this] {
      // The state is read before the new entry is written, so "pending" tells of earlier writes
      // and not of this one.
      json state = {{"frame", Time::FrameCount()},
                    {"held", Input::PointerHeld()},
                    {"x", Input::PointerPosition().x},
                    {"y", Input::PointerPosition().y},
                    {"paused", Engine::Current().Paused()},
                    {"clock", Clock::Offset().TotalSeconds()},
                    {"pending", PlayerPrefs::Store().HasPendingWrites()}};
      PlayerPrefs::SetInt("ProbeWrites", ++writes_);
      return state;
    });
  }
  ~Probe() { DumpSections::Remove(token_); }

 private:
  DumpSections::Token token_ = 0;
  int writes_ = 0;
};

class ScriptedRunTest : public ::testing::Test {
 protected:
  std::string Save() const { return dir_.Path().string(); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::string Script(const std::string& lines) const {
    WriteFile(dir_ / "script.jsonl", lines);
    return Path("script.jsonl");
  }

  json Dump(const char* name) const { return json::parse(ReadFile(dir_ / name)); }

  // Runs GameApp directly, to look at the frames it ran.
  GameApp& Start(std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--save-dir", Save(), "--seed", "1"});
    CommandLineResult parsed = ParseCommandLine(args);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    app_ = std::make_unique<GameApp>(parsed.options);
    exitCode_ = app_->Run();
    return *app_;
  }

  // The app goes first, while its save folder is still there. The clock offset is set by scripts
  // and shared by the whole process, so it is put back for the next test. Tests that use
  // RunAppWith leave app_ null, and the reset does nothing.
  void TearDown() override {
    app_.reset();
    Clock::Reset();
  }

  testing::TempDir dir_;
  std::unique_ptr<GameApp> app_;
  int exitCode_ = -1;
};

TEST_F(ScriptedRunTest, PointerPauseClockAndDumps) {
  {
    // The store is filled and flushed in a scope of its own, so it is let go before the app opens
    // the same folder.
    StoreOpenResult opened = KeyValueStore::Open(SaveFolder::StoreFile(dir_.Path()));
    ASSERT_TRUE(opened) << opened.error;
    opened.store->SetInt("Coins", 42);
    opened.store->SetString("Name", "Ann");
    ASSERT_TRUE(opened.store->Flush());
  }
  Probe probe;
  const std::string script = Script(
      "{\"frames\": 2}\n"
      "{\"pointer\": \"down\", \"x\": 100, \"y\": 200}\n"
      "{\"frames\": 1}\n"
      "{\"dump\": \"" + Path("d1.json") + "\"}\n"
      "{\"pointer\": \"move\", \"x\": 120, \"y\": 210}\n"
      "{\"pointer\": \"up\", \"x\": 120, \"y\": 210}\n"
      "{\"frames\": 1}\n"
      "{\"pause\": true}\n"
      "{\"frames\": 5}\n"
      "{\"clock\": 3600}\n"
      "{\"dump\": \"" + Path("d2.json") + "\"}\n"
      "{\"pause\": false}\n"
      "{\"seconds\": 0.5}\n"
      "{\"dump\": \"" + Path("d3.json") + "\"}\n");

  const auto run = RunAppWith({"--headless", "--seed", "7", "--save-dir", Save(), "--script", script});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const json d1 = Dump("d1.json");
  EXPECT_EQ(d1["prefs"]["Coins"], 42);
  EXPECT_EQ(d1["prefs"]["Name"], "Ann");
  // The probe's own write from this dump shows up in it, so the prefs are read after the probe's
  // section has run.
  EXPECT_EQ(d1["prefs"]["ProbeWrites"], 1) << "pending writes are in the dump";
  // Two frames and one more after the press give 3; the pointer steps run no frame themselves.
  EXPECT_EQ(d1["probe"]["frame"], 3);
  EXPECT_EQ(d1["probe"]["held"], true);
  EXPECT_EQ(d1["probe"]["x"], 100.0);
  EXPECT_EQ(d1["probe"]["y"], 960.0 - 200.0) << "the pointer reads y up from the bottom";
  EXPECT_EQ(d1["probe"]["paused"], false);
  ASSERT_TRUE(d1["log"].is_array());

  const json d2 = Dump("d2.json");
  // The 3 frames so far and the one after the release give 4; the five asked for while paused add
  // nothing.
  EXPECT_EQ(d2["probe"]["frame"], 4) << "frames do not run in the background";
  EXPECT_EQ(d2["probe"]["held"], false);
  EXPECT_EQ(d2["probe"]["x"], 120.0);
  EXPECT_EQ(d2["probe"]["paused"], true);
  EXPECT_EQ(d2["probe"]["clock"], 3600.0);
  // The first dump left a write pending and the pause committed it. The probe reads this before it
  // makes its second write.
  EXPECT_EQ(d2["probe"]["pending"], false) << "going to the background flushes the store";
  EXPECT_EQ(d2["prefs"]["ProbeWrites"], 2);
  const json warning = {
      {"level", "warning"},
      {"text", "[Script] line 9: the app is in the background ({\"pause\": true}); no frames "
               "run until {\"pause\": false}."}};
  EXPECT_NE(std::find(d2["log"].begin(), d2["log"].end(), warning), d2["log"].end()) << d2["log"];

  const json d3 = Dump("d3.json");
  // 0.5 seconds at 60 frames a second are 30 frames, and 4 + 30 is 34.
  EXPECT_EQ(d3["probe"]["frame"], 34);
  EXPECT_EQ(d3["probe"]["paused"], false);
  // The second dump's write was made after the flush, and nothing since has committed it.
  EXPECT_EQ(d3["probe"]["pending"], true);
  // The size check comes first because std::equal reads as many entries from d3 as d2 has.
  ASSERT_GE(d3["log"].size(), d2["log"].size());
  EXPECT_TRUE(std::equal(d2["log"].begin(), d2["log"].end(), d3["log"].begin()))
      << "the log holds every line so far";

  // The quit flush committed the third write.
  StoreOpenResult reopened = KeyValueStore::Open(SaveFolder::StoreFile(dir_.Path()));
  ASSERT_TRUE(reopened) << reopened.error;
  EXPECT_EQ(reopened.store->GetInt("ProbeWrites"), 3);
  EXPECT_EQ(reopened.store->GetInt("Coins"), 42);
}

// The 10 script frames count towards the 1 second, so the run is 60 frames and not 70.
TEST_F(ScriptedRunTest, ScriptWithoutQuitRunsOnToSeconds) {
  GameApp& app = Start({"--script", Script("{\"frames\": 10}\n"), "--seconds", "1"});
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(app.FramesRun(), 60);
  EXPECT_TRUE(app.GameEngine()->QuitCalled());
}

// 10 frames and 0.25 x 60 = 15 more make 25; with no --seconds the app quits after the last step.
TEST_F(ScriptedRunTest, ScriptWithoutSecondsEndsWithTheScript) {
  GameApp& app = Start({"--script", Script("{\"frames\": 10}\n{\"seconds\": 0.25}\n")});
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(app.FramesRun(), 25);
  EXPECT_TRUE(app.GameEngine()->QuitCalled());
}

// The quit step wins over both the frames after it and the 10 seconds, which would be 600 frames.
TEST_F(ScriptedRunTest, QuitLineEndsTheRunBeforeSeconds) {
  GameApp& app = Start({"--script", Script("{\"frames\": 5}\n{\"quit\": true}\n{\"frames\": 5}\n"),
                        "--seconds", "10"});
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(app.FramesRun(), 5);
  EXPECT_TRUE(app.GameEngine()->QuitCalled());
}

TEST_F(ScriptedRunTest, SecondsAloneRunAFixedFrameDelta) {
  GameApp& app = Start({"--seconds", "2"});
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(app.FramesRun(), 120);
  // The elapsed time is built from 120 steps of 1/60, which has no exact binary form, so it is
  // compared with a tolerance.
  EXPECT_NEAR(app.ElapsedSeconds(), 2.0, 1e-5);
  EXPECT_NEAR(app.GameEngine()->TimeData().time, 2.0, 1e-5);
  EXPECT_EQ(Screen::Width(), 540);
}

TEST_F(ScriptedRunTest, ClickPressesAndReleasesWhereTheLocatorSays) {
  // The locator answers for one object and gives nothing for the others. Its answer is in pixels
  // from the top left, so y 12 comes back from the input as 960 - 12 = 948. The script has no
  // frames step: the click alone accounts for the 2 frames.
  const ClickTargets::Token token = ClickTargets::Add([](const GameObject& object) {
    return object.Name() == "Frame Counter" ? std::optional<Vector2>(Vector2(30, 12))
                                            : std::nullopt;
  });
  GameApp& app = Start({"--script", Script("{\"click\": \"Frame Counter\"}\n")});
  ClickTargets::Remove(token);
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(app.FramesRun(), 2);
  EXPECT_EQ(app.GameEngine()->InputData().position, Vector2(30, 960 - 12));
  EXPECT_FALSE(app.GameEngine()->InputData().held);
}

TEST_F(ScriptedRunTest, StepsThatCannotRunAreErrorsAndTheRunGoesOn) {
  const auto run = RunAppWith(
      {"--headless", "--save-dir", Save(), "--script",
       Script("{\"click\": \"Canvas/Missing\"}\n"
              "{\"click\": \"Main Camera\"}\n"
              "{\"dump\": \"" + Path("no/such/folder/d.json") + "\"}\n"
              "{\"frames\": 3}\n"
              "{\"dump\": \"" + Path("d.json") + "\"}\n")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Logged(LogLevel::Error, "[Script] line 1: no object \"Canvas/Missing\" to click."));
  EXPECT_TRUE(run.Logged(LogLevel::Error, "[Script] line 2: \"Main Camera\" is not a UI object on "
                                          "screen, so it cannot be clicked."));
  EXPECT_TRUE(run.Logged(LogLevel::Error, "[Script] line 3: Cannot write the dump"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "d.json"));
}

TEST_F(ScriptedRunTest, BadScriptRunsNothingAndWritesNothing) {
  const auto run = RunAppWith({"--headless", "--save-dir", Save(), "--script",
                               Script("{\"frames\": 3}\n{\"dump\": \"x.json\"}\n{\"wait\": 1}\n"
                                      "{\"pointer\": \"down\"}\n")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Logged(LogLevel::Error, Path("script.jsonl") + " line 3: unknown command \"wait\""));
  EXPECT_TRUE(run.Logged(LogLevel::Error, Path("script.jsonl") + " line 4: \"pointer\" needs"));
  EXPECT_FALSE(std::filesystem::exists(SaveFolder::StoreFile(dir_.Path())));
  EXPECT_FALSE(std::filesystem::exists("x.json"));
}

TEST_F(ScriptedRunTest, MissingScriptFile) {
  const auto run = RunAppWith({"--headless", "--save-dir", Save(), "--script", Path("none.jsonl")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Logged(LogLevel::Error, Path("none.jsonl") + " cannot be read"));
}

}  // namespace
}  // namespace tuft
