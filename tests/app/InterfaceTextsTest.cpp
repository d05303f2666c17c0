// What a player reads at start: no debugging aid unless asked for, and a text for every term the
// shipped data and interface use, in every shipped language.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameCounterText.h"
#include "app/GameApp.h"
#include "app/TranslationCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/LevelController.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

// Runs the whole app headless and looks at what it leaves in the live scene and in the shared
// localization table: the frame counter's text, the terms in use and the level's caption. Start
// parses the arguments, runs a GameApp to its end and keeps it in app_, because the objects the
// tests look up afterwards belong to that run. TearDown ends the app before it empties the
// process-wide table and clock. The last test builds no app: it fills the table by hand and
// compares the translation check's findings with its log lines.
class InterfaceTextsTest : public ::testing::Test {
 protected:
  GameApp& Start(std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--save-dir", dir_.Path().string(), "--seed", "1",
                             "--seconds", "0.1"});
    CommandLineResult parsed = ParseCommandLine(args);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    app_ = std::make_unique<GameApp>(parsed.options);
    EXPECT_EQ(app_->Run(), 0);
    return *app_;
  }
  void TearDown() override {
    app_.reset();
    Localization::Instance().Clear();
    Clock::Reset();
  }

  testing::TempDir dir_;
  std::unique_ptr<GameApp> app_;
};

// Both fallback texts are chosen to fail either expectation: they are not empty and do not start
// with "Frame ", so a lost object or component cannot pass as a counter that draws nothing.
std::string CounterText() {
  GameObject* counter = FindGameObject("Frame Counter");
  if (!counter) return "<no counter object>";
  auto* text = counter->GetComponent<FrameCounterText>();
  return text ? text->Text() : "<no counter>";
}

// The screenshot draws the last frame, as the window draws every frame.
TEST_F(InterfaceTextsTest, TheFrameCounterDrawsOnlyInADebugOverlayRun) {
  const std::string shot = (dir_ / "shot.png").string();
  Start({"--screenshot", shot});
  EXPECT_EQ(CounterText(), "") << "a normal run draws no frame number";
  // Assigning a new app to app_ would construct it while the old one still lives, so the first is
  // destroyed before the second Start.
  app_.reset();
  Start({"--debug-overlay", "--screenshot", shot});
  // A search limited to position 0 can match at the start alone, so this reads as "begins with";
  // the number after it is left open.
  EXPECT_EQ(CounterText().rfind("Frame ", 0), 0u) << CounterText();
}

TEST_F(InterfaceTextsTest, EveryTermOfTheShippedDataHasATextInEveryShippedLanguage) {
  // Capturing begins before the start, so a warning logged while the app loads is caught by the
  // check further down.
  LogCapture log;
  Start({});
  const Localization& table = Localization::Instance();
  ASSERT_GE(table.AvailableLanguages().size(), 2u);
  std::vector<std::string> terms = TranslationCheck::SceneTerms();
  // Terms requested by code during the run need not appear in a scene field, so they are joined to
  // the scene's terms.
  const std::vector<std::string> asked = table.AskedTerms();
  terms.insert(terms.end(), asked.begin(), asked.end());
  EXPECT_GT(terms.size(), 40u) << "the level, the windows, the upgrades and the interface";
  for (const TranslationCheck::Missing& missing : TranslationCheck::FindMissing(terms, table)) {
    std::string languages;
    for (const std::string& language : missing.languages) languages += " " + language;
    ADD_FAILURE() << "\"" << missing.term << "\" has no text in" << languages;
  }
  EXPECT_FALSE(log.ContainsText("has no text in"));

  const LevelController* level = FindObjectOfType<LevelController>(true);
  ASSERT_NE(level, nullptr);
  const std::string caption = level->label->GetText();
  EXPECT_EQ(caption, "Level 1");
}

// The start's check, on a table that lacks what the data names: one line per term, however
// many languages and places lack it.
TEST(TranslationCheckTest, EachMissingTermIsLoggedOnceWithTheLanguagesThatLackIt) {
  Engine engine;
  Localization& table = Localization::Instance();
  ASSERT_TRUE(table.LoadJson("en", R"({"level": "Level", "shown": "x"})", "test"));
  ASSERT_TRUE(table.LoadJson("de", R"({"level": "Stufe"})", "test"));
  GameObject* object = GameObject::Create("Level");
  // An inactive object's terms must be collected too: the expected "Level" comes from here.
  object->SetActive(false);
  for (int i = 0; i < 2; ++i) {
    auto* level = object->AddComponent<LevelController>();
    level->levelLocTerm = "Level";  // the term's spelling differs from the table's
    level->collectLocTerm = "level";
  }
  table.Translate("shown");

  const std::vector<TranslationCheck::Missing> missing =
      TranslationCheck::FindMissing(TranslationCheck::SceneTerms(), table);
  ASSERT_FALSE(missing.empty());
  // Two components name "Level", yet one entry comes back, with its languages in alphabetical
  // order although "en" was loaded first.
  EXPECT_EQ(missing.front(), (TranslationCheck::Missing{"Level", {"de", "en"}}));

  LogCapture log;
  const int count = TranslationCheck::Run(table);
  EXPECT_EQ(count, static_cast<int>(missing.size()) + 1) << "\"shown\" was asked for";
  EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<std::size_t>(count));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Localization: the term \"Level\" has no text in de, en; players "
                           "there see the term or a built-in English text."));
  EXPECT_TRUE(log.ContainsText("the term \"shown\" has no text in de;"));
  EXPECT_FALSE(log.ContainsText("the term \"level\""));
  // The table outlives the engine and no fixture empties it here.
  table.Clear();
}

}  // namespace
}  // namespace tuft
