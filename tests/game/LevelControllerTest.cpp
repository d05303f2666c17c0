/*
 * Drives a level bar from its first activation to its last level and checks the captions, the
 * button, the events and the stored values after each step. Tables and stored values are set
 * first, then Wake activates the component and starts it on a stage. AddValue fills the bar up to
 * the current threshold, OnLevelUpClick opens the reward window, and the choice made there raises
 * the level and sends the reward to the LevelUp listener. The fixture records rewards and
 * completions, so a test can compare the whole sequence at its end. The last test does the same
 * with the bar from the shipped scene, including drawing and animation.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "boosters/RewardWindowFactory.h"
#include "boosters/RewardWindowFixture.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/SceneFrame.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiFactory.h"
#include "app/SceneData.h"
#include "engine/core/Find.h"
#include "game/LevelController.h"
#include "game/ValueStoreUtils.h"
#include "support/ShippedTemplates.h"

namespace tuft {
namespace {

// Thresholds come first and rewards second, matched by index: Table({100, 200}, {500, 900}) asks
// for 100 at level 0 and pays 500, then asks for 200 at level 1 and pays 900.
LevelTable Table(std::vector<double> cost, std::vector<double> values) {
  return LevelTable{std::move(cost), std::move(values)};
}

// A level bar as the scene lays it out: caption, bar, button with its caption, progress caption.
class LevelTest : public rewardtest::RewardWindowTest {
 protected:
  // Builds the component on an inactive object, so every field is in place before Wake activates
  // it. A test can still replace tables or flags in its body as long as it does so before calling
  // Wake.
  LevelTest() {
    testing::LoadShippedTemplates();
    window = BuildRewardWindow(canvas->transform(), "LevelUpWindow");
    Transform& root = canvas->transform();
    object = GameObject::Create("Level");
    object->SetActive(false);
    level = object->AddComponent<LevelController>();
    level->settingsData = {Table({100, 200}, {500, 900})};
    level->label = UiFactory::CreateText("LevelLabel", root, "", 40);
    level->progressBar = &UiFactory::CreateImage("Bar", root, Color::White())->transform();
    level->mask = UiFactory::CreateImage("Mask", root, Color::White());
    button = UiFactory::CreateButton("LevelUpButton", root, "Level up");
    level->levelUpButton = button;
    level->levelButtonText = button->gameObject().GetComponentInChildren<Text>();
    level->progressText = UiFactory::CreateText("Progress", root, "", 30);
    level->window = window;
    level->levelLocTerm = "level";
    level->labelFormat = "{term} {0}";
    level->collectLocTerm = "collect";
    level->simpleTextButtonFormat = "{term} {0}";
    level->rewardetButtonTextFormat = "{term} x2 {0}";
    level->rewardedMultiplier = 2;
    // The two listeners only record: rewards keeps the paid amounts in order, completions counts
    // how often a bar became full.
    level->LevelUp.Add([this](double reward) { rewards.push_back(reward); });
    level->LevelCompleted.Add([this](LevelController*) { ++completions; });
    // Only these two terms get a translation. The window's title and description terms stay
    // without one, which the test for missing translations relies on.
    Localization::Instance().LoadJson("en", R"({"level": "Level", "collect": "Collect"})", "test");
  }

  // Activates first, then initialises with the stage that selects the table. Stored level and
  // progress are read on the way, so PlayerPrefs must be filled before this call.
  void Wake(int stage = 0) {
    object->SetActive(true);
    level->Init(stage);
  }
  std::string Label() const { return level->label->GetText(); }
  // The horizontal scale is the filled share of the bar: 90 of 100 gives 0.9.
  float BarScale() const { return level->progressBar->LocalScale().x; }

  SimpleAndRewardWindow* window = nullptr;
  GameObject* object = nullptr;
  LevelController* level = nullptr;
  Button* button = nullptr;
  std::vector<double> rewards;
  int completions = 0;
};

TEST_F(LevelTest, AFreshStartIsLevelZeroAndWritesIt) {
  Wake();
  EXPECT_EQ(level->CurrentLevel(), 0);
  // The fallback of -5 differs from the expected 0, so the check passes only if the key was really
  // written.
  EXPECT_EQ(PlayerPrefs::GetInt("GlobalLevel", -5), 0);
  // The caption counts from 1 while CurrentLevel counts from 0.
  EXPECT_EQ(Label(), "Level 1");
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(level->progressText->gameObject().ActiveSelf()) << "no progress caption asked for";
}

TEST_F(LevelTest, FillingTheBarLightsTheButtonOnceAndStopsCounting) {
  Wake();
  level->AddValue(90);
  EXPECT_FLOAT_EQ(BarScale(), 0.9f);
  // 90 + 50 would be 140, but progress stops at the threshold of 100 and the surplus 40 is not
  // carried over.
  level->AddValue(50);
  EXPECT_DOUBLE_EQ(level->CurrentValue(), 100);
  EXPECT_TRUE(button->Interactable());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(level->levelButtonText->Color(), level->activeColorTextButton);
  // A full bar takes no more income, so the completion event is not raised a second time.
  level->AddValue(50);
  EXPECT_DOUBLE_EQ(level->CurrentValue(), 100);
  EXPECT_EQ(completions, 1);
}

TEST_F(LevelTest, PlainAndAdvertisedRewardsRaiseTheLevel) {
  // Three levels instead of the fixture's two, so that after two level-ups the bar stands at level
  // 2 and still has a level to fill.
  level->settingsData = {Table({100, 200, 300}, {500, 900, 1300})};
  Wake();
  level->AddValue(100);
  // Opening the window unlights the button but does not raise the level yet; that waits for a
  // choice in the window. The plain caption shows 500, the advertised one 500 x 2 = 1000, written
  // as 1K.
  level->OnLevelUpClick();
  ASSERT_TRUE(window->IsShow());
  EXPECT_FALSE(button->Interactable());
  EXPECT_EQ(window->simpleButtonText->GetText(), "Collect 500");
  EXPECT_EQ(window->rewardButtonText->GetText(), "Collect x2 1K");
  level->AddValue(10);
  EXPECT_DOUBLE_EQ(level->CurrentValue(), 100) << "ignored while the window is open";

  LogCapture log;
  // The plain choice pays 500, moves to level 1, empties the bar and takes the next threshold,
  // 200. The new level is written to the store at once, unlike the progress, which waits for a
  // pause or quit.
  window->OnSimpleClick();
  EXPECT_EQ(level->CurrentLevel(), 1);
  EXPECT_DOUBLE_EQ(level->CurrentValue(), 0);
  EXPECT_DOUBLE_EQ(level->CurrentMaxValue(), 200);
  EXPECT_EQ(Label(), "Level 2");
  EXPECT_EQ(PlayerPrefs::GetInt("GlobalLevel"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "OnSimpleButton level controller"));

  // 250 is cut to the threshold of 200, which completes level 1 with its reward of 900.
  level->AddValue(250);
  level->OnLevelUpClick();
  // Raises the window's event directly, without going through the host. The level-up pays 900 x 2
  // = 1800; the argument 0.25 does not scale it.
  window->RewardClicked.Invoke(0.25f);
  EXPECT_EQ(rewards, (std::vector<double>{500, 1800}));
  EXPECT_EQ(level->CurrentLevel(), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "OnRewardButton level controller"));
}

TEST_F(LevelTest, TheWindowSaysWhichLevelIsReached) {
  // Loads the window's own terms as well. In the description {0:N0} takes the level number and
  // {nl} becomes a line break.
  ASSERT_TRUE(Localization::Instance().LoadJson("en", R"({
    "level": "Level", "collect": "Collect",
    "level_up_window_title": "Level up!",
    "level_up_window_description": "You reached level {0:N0}!{nl}Well done.",
    "level_up_window_last_description": "Every level is done."})", "test"));
  Wake();
  level->AddValue(100);
  level->OnLevelUpClick();
  EXPECT_EQ(window->labelText->GetText(), "Level up!");
  EXPECT_EQ(window->descriptionText->GetText(), "You reached level 2!\nWell done.")
      << "the level the collection leads to, counted from 1 as the caption does";
  window->OnSimpleClick();
  EXPECT_EQ(Label(), "Level 2");

  // Level 1 is the last of the two in the table, so the window uses the closing description, which
  // has no level number.
  level->AddValue(200);
  level->OnLevelUpClick();
  EXPECT_EQ(window->descriptionText->GetText(), "Every level is done.") << "the table's last";
}

TEST_F(LevelTest, WithoutTranslationsTheWindowKeepsItsOwnTexts) {
  // The texts are read before the window opens, because the comparison needs what the window was
  // built with.
  const std::string title = window->labelText->GetText();
  const std::string body = window->descriptionText->GetText();
  Wake();
  level->AddValue(100);
  level->OnLevelUpClick();
  EXPECT_EQ(window->labelText->GetText(), title);
  EXPECT_EQ(window->descriptionText->GetText(), body);
}

TEST_F(LevelTest, TheLastLevelDoneShowsMaxLevelUntilARestartIntoTheNextStage) {
  // Round brackets matter here: they make ten entries of the same value, where braces would make a
  // list of two. Stage 0 has ten levels at threshold 10, stage 1 a single level at 40.
  level->settingsData = {Table(std::vector<double>(10, 10), std::vector<double>(10, 1)),
                         Table({40}, {7})};
  // 9 is the index of the last of the ten levels, so one more completion finishes the table.
  PlayerPrefs::SetInt("GlobalLevel", 9);
  Wake();
  level->AddValue(10);
  // Raises the level with no window shown and no choice made. The level becomes 10, equal to the
  // number of levels, and that is the state reported as MaxLevel.
  level->QuietActivateNormal();
  EXPECT_EQ(level->CurrentLevel(), 10);
  EXPECT_TRUE(level->MaxLevel());
  EXPECT_EQ(Label(), "Max Level");
  EXPECT_FLOAT_EQ(BarScale(), 1.0f) << "progress shown full";
  // Once all levels are done, income neither counts nor lights the button.
  level->AddValue(5);
  EXPECT_FALSE(button->Interactable());

  // Restarting on stage 1 goes back to level 0, leaves the finished state and switches to the
  // threshold of 40, so 30 counts in full again.
  level->RestartLevel(1);
  EXPECT_EQ(level->CurrentLevel(), 0);
  EXPECT_FALSE(level->MaxLevel());
  EXPECT_DOUBLE_EQ(level->CurrentMaxValue(), 40);
  level->AddValue(30);
  EXPECT_DOUBLE_EQ(level->CurrentValue(), 30);
}

TEST_F(LevelTest, StagesPastTheLastTableReuseIt) {
  level->settingsData = {Table({1}, {1}), Table({2}, {2}), Table({3}, {3})};
  // Stage 5 lies beyond the three tables, so the last one, index 2 with threshold 3, is used.
  Wake(5);
  EXPECT_DOUBLE_EQ(level->CurrentMaxValue(), 3);
}

TEST_F(LevelTest, StoredProgressIsCappedAndCompletesAtOnce) {
  // 150 is more than the first threshold of 100. Init caps it and completes the level itself, so
  // the button is lit and the event raised without any AddValue. Listeners must therefore be
  // attached before Init.
  ValueStoreUtils::SetDouble("GlobalLevelValue", 150);
  Wake();
  EXPECT_DOUBLE_EQ(level->CurrentValue(), 100);
  EXPECT_TRUE(button->Interactable());
  EXPECT_EQ(completions, 1);
}

TEST_F(LevelTest, UnparsableProgressStartsAtZero) {
  PlayerPrefs::SetString("GlobalLevelValue", "lots");
  Wake();
  EXPECT_DOUBLE_EQ(level->CurrentValue(), 0);
}

// Stored values out of range read as the default with one message, and the level goes on
// counting; before, a NaN progress stuck for good and a negative level showed "Max Level" forever.
TEST_F(LevelTest, BadStoredValuesReadInRangeWithOneMessage) {
  struct Case {
    const char* progress;  // under GlobalLevelValue; null for none
    int level;             // under GlobalLevel
    // Expected both from CurrentLevel and from the store after Init, since a corrected level is
    // written back.
    int readLevel;
    const char* message;
  };
  // The first case pairs a broken progress with the valid level 1, to show that the level
  // survives. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int
  // before the minus is applied.
  const Case cases[] = {
      {"NaN", 1, 1, "ValueStoreUtils - GetDouble: Key 'GlobalLevelValue' try parse error."},
      {"-Infinity", 0, 0, "ValueStoreUtils - GetDouble: Key 'GlobalLevelValue' try parse error."},
      {"Infinity", 0, 0, "ValueStoreUtils - GetDouble: Key 'GlobalLevelValue' try parse error."},
      {"-1e308", 0, 0,
       "[LevelController - Init] Progress -1e308 under GlobalLevelValue is below 0; the level "
       "starts at 0."},
      {nullptr, -5, 0,
       "[LevelController - CurrentLevel] Level -5 under GlobalLevel is below 0; level 0 is used."},
      {nullptr, -2147483647 - 1, 0,
       "[LevelController - CurrentLevel] Level -2147483648 under GlobalLevel is below 0; level 0 "
       "is used."},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    if (c.progress) PlayerPrefs::SetString("GlobalLevelValue", c.progress);
    PlayerPrefs::SetInt("GlobalLevel", c.level);
    // Each case wakes its own copy of the inactive object, so Init runs on a component that has
    // not started before. The fixture's own level is never activated in this test.
    GameObject* fresh = Instantiate(*object);
    auto* copy = fresh->GetComponent<LevelController>();
    // Capturing starts before activation, so a message logged there counts towards the single
    // error expected, as does one from Init.
    LogCapture log;
    fresh->SetActive(true);
    copy->Init(0);
    const std::string at = c.progress ? c.progress : std::to_string(c.level);
    EXPECT_EQ(copy->CurrentLevel(), c.readLevel) << at;
    EXPECT_EQ(PlayerPrefs::GetInt("GlobalLevel", -9), c.readLevel) << at;
    EXPECT_FALSE(copy->MaxLevel()) << at;
    EXPECT_DOUBLE_EQ(copy->CurrentValue(), 0) << at;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << at;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << at << ": " << log.Lines()[0].text;

    // Half the threshold keeps the bar unfinished: 50 of 100 at level 0, 100 of 200 at level 1.
    // This shows that the replaced progress can be added to.
    copy->AddValue(copy->CurrentMaxValue() / 2);
    EXPECT_DOUBLE_EQ(copy->CurrentValue(), copy->CurrentMaxValue() / 2) << at << " counts again";
    // A NaN would turn any sum into NaN, so it has to be dropped before it is added. The pause
    // then writes the progress, which must still be the half from above.
    copy->AddValue(std::numeric_limits<double>::quiet_NaN());
    copy->OnApplicationPause(true);
    EXPECT_DOUBLE_EQ(ValueStoreUtils::GetDouble("GlobalLevelValue", -1), copy->CurrentMaxValue() / 2)
        << at << ": a NaN income changes nothing and a finite progress is written back";
    // Removes the copy at once, so it is gone before the next case clears and refills the store.
    DestroyImmediate(fresh);
  }
}

TEST_F(LevelTest, AStoredLevelPastTheTableIsDone) {
  // Level 40 is cut to 2, the number of levels in the table, which means done. The cut value is
  // stored again, and one warning tells of it.
  PlayerPrefs::SetInt("GlobalLevel", 40);
  LogCapture log;
  Wake();
  EXPECT_EQ(level->CurrentLevel(), 2) << "the table has two levels";
  EXPECT_TRUE(level->MaxLevel());
  EXPECT_EQ(PlayerPrefs::GetInt("GlobalLevel"), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(LevelTest, ProgressIsSavedOnPauseAndQuitOnly) {
  Wake();
  level->AddValue(42);
  // Resuming saves nothing; only the pause that follows writes the 42. The quit then writes 42 + 8
  // = 50.
  engine.SetPaused(false);
  EXPECT_FALSE(PlayerPrefs::HasKey("GlobalLevelValue"));
  engine.SetPaused(true);
  EXPECT_DOUBLE_EQ(ValueStoreUtils::GetDouble("GlobalLevelValue"), 42);
  level->AddValue(8);
  engine.Quit();
  EXPECT_DOUBLE_EQ(ValueStoreUtils::GetDouble("GlobalLevelValue"), 50);
}

TEST_F(LevelTest, ProgressCaptionsAndMaskFill) {
  level->showProgressText = true;
  level->showProgressTextInPercent = true;
  level->useMaskFilled = true;
  level->settingsData = {Table({1000}, {1})};
  Wake();
  level->AddValue(375);
  // 375 of 1000 is 37.5 percent. The caption drops the fraction and shows 37, while the mask keeps
  // the exact 0.375.
  EXPECT_EQ(level->progressText->GetText(), "37/100");
  EXPECT_FLOAT_EQ(level->mask->FillAmount(), 0.375f);
  level->showProgressTextInPercent = false;
  // The caption format changed just above shows up with this next AddValue. 375 + 1000 is capped
  // at 1000, so both sides read 1K.
  level->AddValue(1000);
  EXPECT_EQ(level->progressText->GetText(), "1K/1K");
}

TEST_F(LevelTest, InstantLevelUpFillsTheLevelAtOnce) {
  level->InstantLevelUp = true;
  Wake();
  // An income of 1 against a threshold of 100 is enough to complete the level when InstantLevelUp
  // is set.
  level->AddValue(1);
  EXPECT_TRUE(button->Interactable());
}

TEST_F(LevelTest, NoTablesIsReportedOnceAtStartAndCountsAsDone) {
  // With no table there is no threshold to count towards, so the level reports itself as done and
  // income is ignored.
  level->settingsData.clear();
  LogCapture log;
  Wake();
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[LevelController - Init] No level tables are set: the global level "
                           "stays done."));
  EXPECT_TRUE(level->MaxLevel());
  level->AddValue(10);
  EXPECT_FALSE(button->Interactable());
}

// The shipped scene's bar, linked to its inactive global level by the scene file.
TEST_F(LevelTest, TheShippedBarFillsAndItsButtonOpensTheRewardWindow) {
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadAnimations(TUFT_DATA_DIR, errors)) << ::testing::PrintToString(errors);
  ASSERT_TRUE(LoadGameScene(TUFT_DATA_DIR, engine.Scenes().ActiveScene(), errors))
      << ::testing::PrintToString(errors);
  GameObject* barObject = FindGameObject("Global Level");
  ASSERT_NE(barObject, nullptr);
  EXPECT_FALSE(barObject->ActiveSelf()) << "it waits for its tables";
  LevelController* bar = barObject->GetComponent<LevelController>();
  ASSERT_NE(bar, nullptr);
  // Set while the object is still inactive. The single level at 100 keeps the shares below easy to
  // follow: 50 fills half, another 50 completes it.
  bar->settingsData = {Table({100}, {40})};
  bar->window = window;
  bar->useMaskFilled = true;
  bar->showProgressText = true;
  barObject->SetActive(true);
  bar->Init(0);
  EXPECT_EQ(bar->label->GetText(), " 1") << "no level term set: the format keeps its space";

  // The screen has the same size as the offscreen canvas below, so the sampled pixel positions
  // match the layout.
  Screen::SetSize(540, 960);
  bar->AddValue(50);
  EXPECT_FLOAT_EQ(bar->mask->FillAmount(), 0.5f);
  EXPECT_EQ(bar->progressText->GetText(), "50/100");
  // Clicking through UiAutomation respects the button's state, where a direct OnLevelUpClick call
  // would go past the button.
  EXPECT_FALSE(UiAutomation::Click(*bar->levelUpButton)) << "unlit";
  engine.Frame(rewardtest::kFrame);
  std::string error;
  auto target = OffscreenCanvas::Create(540, 960, error);
  ASSERT_TRUE(target) << error;
  DrawSceneFrame(target->Draw());
  // The track's filled left half is drawn in the fill's green, its right half is not.
  const Pixel filled = target->PixelAt(60, 145);
  const Pixel empty = target->PixelAt(300, 145);
  EXPECT_GT(filled.g, 200);
  EXPECT_LT(empty.g, 100);

  Animator* pulse = bar->levelUpButtonAnimator.Get();
  ASSERT_NE(pulse, nullptr);
  EXPECT_FALSE(pulse->GetBool("Active"));
  // 50 + 50 reaches the threshold of 100, and the completion switches on the animator's Active
  // flag.
  bar->AddValue(50);
  EXPECT_TRUE(pulse->GetBool("Active"));
  // A lit button breathes: a quarter of the pulse in, it is larger than at rest.
  for (int i = 0; i < 14; ++i) engine.Frame(rewardtest::kFrame);
  EXPECT_GT(bar->levelUpButton->transform().LocalScale().x, 1.01f);
  // The same click that was refused at half progress now goes through and opens the window.
  ASSERT_TRUE(UiAutomation::Click(*bar->levelUpButton));
  EXPECT_TRUE(window->IsShow());
}

}  // namespace
}  // namespace tuft
