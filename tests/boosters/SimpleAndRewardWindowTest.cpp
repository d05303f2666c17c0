/*
 * Covers the two pop-up windows: one offering a plain choice or a rewarded one, and one with a
 * single confirmation that can be cancelled. The rewarded choice takes the longest path: the press
 * sends a message to the host, the host's answer starts the video, and its closing closes the
 * window and raises the event with an id. Both fixtures build on the shared scene, load the
 * templates before building a window and count the answers. Other tests draw the window off
 * screen, send real pointer and key input through it, and measure the translated texts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RewardWindowFixture.h"
#include "boosters/OkWindow.h"
#include "boosters/RewardWindowFactory.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "ui/WindowKeys.h"
#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/SceneFrame.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiEventSystem.h"
#include "ui/RestartUpgradeButton.h"
#include "engine/core/Find.h"
#include "support/ShippedTemplates.h"

namespace tuft {
namespace {

using rewardtest::RewardWindowTest;
using Strings = std::vector<std::string>;

// Holds a choice window and records its answers: a count for the plain button and the ids that
// come with the reward.
class ChoiceWindowTest : public RewardWindowTest {
 protected:
  ChoiceWindowTest() {
    testing::LoadShippedTemplates();
    // The name passed here returns in the messages to the host: "Open" plus the name on showing,
    // and "Reward" plus the name plus "Btn" on the reward button.
    window = BuildRewardWindow(canvas->transform(), "OfflineWindow");
    window->SimpleClicked.Add([this] { ++simpleCount; });
    window->RewardClicked.Add([this](float id) { rewardIds.push_back(id); });
  }

  std::string Caption(const Ref<Text>& text) const { return text->GetText(); }

  SimpleAndRewardWindow* window = nullptr;
  int simpleCount = 0;
  std::vector<float> rewardIds;
};

TEST_F(ChoiceWindowTest, BuiltHiddenWithEnglishDefaultsAndEmptyStringsKeepThem) {
  EXPECT_FALSE(window->IsShow());
  EXPECT_EQ(window->gameObject().Name(), "OfflineWindow");
  window->Show();
  EXPECT_TRUE(window->IsShow());
  EXPECT_EQ(Caption(window->labelText), "Reward");
  EXPECT_EQ(Caption(window->simpleButtonText), "Collect");
  EXPECT_EQ(Caption(window->rewardButtonText), "Collect x2");
  // Showing without texts still tells the host, once.
  EXPECT_EQ(host.Messages(), Strings{"OpenOfflineWindow"});
}

TEST_F(ChoiceWindowTest, DefaultTextsComeFromTheLocalisationTable) {
  ASSERT_TRUE(Localization::Instance().LoadJson(
      "en", R"({"reward_window_title": "Prize", "collect": "Take"})", "test"));
  // The templates take their texts as they load, after the game's language.
  DestroyImmediate(FindTemplate(kRewardWindowTemplate));
  testing::LoadShippedTemplates();
  SimpleAndRewardWindow* local = BuildRewardWindow(canvas->transform(), "LocalWindow");
  local->Show();
  EXPECT_EQ(Caption(local->labelText), "Prize");
  EXPECT_EQ(Caption(local->simpleButtonText), "Take");
  EXPECT_EQ(Caption(local->rewardButtonText), "Collect x2") << "no translation: English";
}

TEST_F(ChoiceWindowTest, ShownTwiceKeepsTheFirstCaptionsButTellsTheHostEachTime) {
  window->Show("", "", "collect 36K", "collect x2 72K");
  // The window is already open, so these texts are ignored, although the host gets a second
  // message.
  window->Show("body", "title", "collect 1K", "collect x2 2K");
  EXPECT_EQ(Caption(window->simpleButtonText), "collect 36K");
  EXPECT_EQ(Caption(window->rewardButtonText), "collect x2 72K");
  EXPECT_EQ(Caption(window->labelText), "Reward");
  EXPECT_EQ(host.Messages(), (Strings{"OpenOfflineWindow", "OpenOfflineWindow"}));

  window->Close();
  // The reward caption is left out here. It keeps the text of the last showing that set it, not
  // the template's default, so a caller that reuses a window must pass each caption that should
  // change.
  window->Show("", "", "collect 1K");
  EXPECT_EQ(Caption(window->simpleButtonText), "collect 1K") << "a new showing takes new texts";
  EXPECT_EQ(Caption(window->rewardButtonText), "collect x2 72K") << "empty keeps the earlier one";
}

TEST_F(ChoiceWindowTest, ThePlainButtonClosesThenAnswersOnce) {
  window->Show();
  bool shownInHandler = true;
  // Reads the window's state from within the event. It starts as true so that a handler that is
  // not called fails the test as well.
  window->SimpleClicked.Add([&] { shownInHandler = window->IsShow(); });
  ASSERT_TRUE(UiAutomation::Click(*window->simpleButton));
  EXPECT_EQ(simpleCount, 1);
  EXPECT_FALSE(shownInHandler) << "closed before the event";
  // Skips the button and calls the handler directly, so the check for a hidden window is tested in
  // the window itself.
  window->OnSimpleClick();
  EXPECT_EQ(simpleCount, 1) << "a hidden window does not answer";
  window->Close();
  EXPECT_EQ(simpleCount, 1) << "closing raises nothing";
}

TEST_F(ChoiceWindowTest, TheRewardButtonGoesThroughTheHostAndTheRewardedVideo) {
  window->Show();
  ASSERT_TRUE(UiAutomation::Click(*window->rewardButton));
  EXPECT_EQ(host.Messages(), (Strings{"OpenOfflineWindow", "RewardOfflineWindowBtn"}));
  // Half a second would be ample for a video, so an empty list shows that the window waits for the
  // host instead of starting one itself.
  Frames(30);
  EXPECT_TRUE(rewardIds.empty()) << "nothing before the host answers";
  EXPECT_TRUE(window->IsShow());
  EXPECT_EQ(haptics.pulses, 0);

  // HostAnswers puts "Reward" in front, so the host's answer has the same text as the request
  // above: RewardOfflineWindowBtn.
  HostAnswers("OfflineWindowBtn");
  EXPECT_EQ(haptics.pulses, 1) << "the answer of the host pulses once";
  // Twelve frames, or 0.2 seconds, let the video run and report its closing, on which the window
  // closes and answers.
  Frames(12);
  ASSERT_EQ(rewardIds.size(), 1u);
  EXPECT_FALSE(window->IsShow());
  EXPECT_EQ(simpleCount, 0);

  Frames(30);
  EXPECT_EQ(rewardIds.size(), 1u) << "the window stops listening to the facade";
}

TEST_F(ChoiceWindowTest, ThePlainChoiceWhileTheAdvertisementIsPendingEndsTheRewardPath) {
  window->Show();
  window->OnRewardClick();
  ASSERT_TRUE(UiAutomation::Click(*window->simpleButton));
  EXPECT_EQ(simpleCount, 1);

  // The host's answer arrives after the window was closed by the plain choice. It must neither add
  // a reward nor raise the plain event again, or the player would be paid twice.
  HostAnswers("OfflineWindowBtn");
  Frames(30);
  EXPECT_EQ(simpleCount, 1);
  EXPECT_TRUE(rewardIds.empty());
  EXPECT_FALSE(window->IsShow());
}

TEST_F(ChoiceWindowTest, AHostAnswerAfterTheWindowIsGoneIsHarmless) {
  window->Show();
  window->OnRewardClick();
  Destroy(&window->gameObject());
  // Destroy takes effect with the frame, so this step makes sure the window is gone before the
  // host answers the request it left behind.
  Frames(1);
  HostAnswers("OfflineWindowBtn");
  Frames(30);
  EXPECT_TRUE(rewardIds.empty());
}

TEST_F(ChoiceWindowTest, TheShownWindowIsDrawnOverTheGameAndTheHiddenOneIsNot) {
  // The canvas below is designed for 1080 by 1920, so the screen is exactly half of it in both
  // directions. The sampled points are screen pixels.
  Screen::SetSize(540, 960);
  // The game behind the window: a white screen on a canvas drawn below the windows' one.
  Canvas* game = UiFactory::CreateCanvas("Game", nullptr, {1080, 1920}, 0, -1);
  RectTransform::Of(
      UiFactory::CreateImage("Field", game->transform(), Color::White())->gameObject())
      .Stretch();
  // Runs a frame first so that layout and visibility are up to date, then draws the scene into a
  // new target. The result is null if no target could be made, hence the assertion after each
  // call.
  auto Render = [this] {
    engine.Frame(rewardtest::kFrame);
    std::string error;
    auto target = OffscreenCanvas::Create(540, 960, error);
    EXPECT_TRUE(target) << error;
    if (target) DrawSceneFrame(target->Draw());
    return target;
  };
  auto hidden = Render();
  ASSERT_TRUE(hidden);
  const Pixel background = hidden->PixelAt(270, 300);
  EXPECT_EQ(background, (Pixel{255, 255, 255, 255})) << "a hidden window draws nothing";

  window->Show("", "", "collect 36K", "collect x2 72K");
  auto shown = Render();
  ASSERT_TRUE(shown);
  // The panel's green over the dimmed background, inside the panel but clear of its labels.
  const Pixel panel = shown->PixelAt(120, 480);
  EXPECT_NE(panel, background);
  EXPECT_GT(panel.g, panel.r);
  // Outside the panel the blocker dims what is behind.
  const Pixel dimmed = shown->PixelAt(10, 10);
  // Half-transparent black over white 255 gives about 128; the margin of 2 allows for rounding in
  // the blend.
  EXPECT_NEAR(dimmed.r, 128, 2);
}

// Holds a confirmation window and counts its OK answers. Cancelling has an event of its own, which
// the test concerned listens to.
class OkWindowTest : public RewardWindowTest {
 protected:
  OkWindowTest() {
    testing::LoadShippedTemplates();
    window = BuildOkWindow(canvas->transform(), "NewFieldWindow");
    window->OkClicked.Add([this] { ++okCount; });
  }
  OkWindow* window = nullptr;
  int okCount = 0;
};

TEST_F(OkWindowTest, ShowSetsGivenTextsOnceAndSendsNothingToTheHost) {
  window->Show("Start a new field?", "", "Go");
  window->Show("other", "other", "other");
  EXPECT_EQ(window->descriptionText->GetText(), "Start a new field?");
  // The empty title leaves the template's default in place, while the other two texts replace
  // theirs.
  EXPECT_EQ(window->labelText->GetText(), "Notice");
  EXPECT_EQ(window->okButtonText->GetText(), "Go");
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(OkWindowTest, TheButtonClosesAndAnswersEvenWhenHidden) {
  window->Show();
  ASSERT_TRUE(UiAutomation::Click(*window->okWindow));
  EXPECT_FALSE(window->IsShow());
  EXPECT_EQ(okCount, 1);
  EXPECT_EQ(haptics.pulses, 1);
  // Unlike the choice window, this handler does not check whether the window is shown, so a direct
  // call on a hidden window raises the event again. Code calling it must do so once per answer.
  window->OnOkClick();
  EXPECT_EQ(okCount, 2);
}

TEST_F(OkWindowTest, CancelABackKeyOrAPressBesideThePanelCloseWithoutAnAnswer) {
  Screen::SetSize(540, 960);
  // The event system turns the pushed pointer input into presses; the other tests click through
  // UiAutomation and do without it.
  GameObject::Create("EventSystem")->AddComponent<UiEventSystem>();
  int cancelled = 0;
  window->CancelClicked.Add([&] { ++cancelled; });
  // Down and up are given a frame each, so the press and the release are handled separately, as
  // with a real finger.
  auto tap = [this](Vector2 point) {  // window pixels
    Input::Push({PointerEvent::Kind::Down, point});
    Frames(1);
    Input::Push({PointerEvent::Kind::Up, point});
    Frames(1);
  };
  window->Show("Start a new field?");
  Frames(1);
  tap({270, 400});
  EXPECT_TRUE(window->IsShow()) << "a press on the panel is no answer";
  tap({10, 10});
  EXPECT_FALSE(window->IsShow()) << "a press on the shade beside the panel";
  EXPECT_EQ(cancelled, 1);

  window->Show();
  Frames(1);
  // Finds a screen point on the button so that the tap takes the same route as a player's. There
  // may be no such point, which is why the result is checked before use.
  const std::optional<Vector2> cancel =
      UiAutomation::ClickPoint(window->cancelButtons.front()->gameObject());
  ASSERT_TRUE(cancel);
  tap(*cancel);
  EXPECT_FALSE(window->IsShow());
  EXPECT_EQ(cancelled, 2);

  GameObject::Create("Window Keys")->AddComponent<WindowKeys>();
  // Pressed while the window is hidden. The frame that follows uses up the key, so it cannot
  // cancel the window shown next.
  Input::PushBack();
  Frames(1);
  EXPECT_EQ(cancelled, 2) << "a hidden window has nothing to cancel";
  window->Show();
  Input::PushBack();
  Frames(1);
  EXPECT_FALSE(window->IsShow()) << "the back key (Escape)";
  EXPECT_EQ(cancelled, 3);
  EXPECT_EQ(okCount, 0);
}

// The shipped confirmations in every language, on the smallest and the default screen: no line
// of the title or the body may be dropped.
TEST_F(OkWindowTest, ShippedConfirmationTextsFitTheirWindow) {
  Localization& table = Localization::Instance();
  // A relative path, so the test has to run from the directory that contains data. The fixture's
  // destructor empties the table again.
  ASSERT_TRUE(table.LoadDirectory("data/localization"));
  struct Texts {
    const char* bodyTerm;
    const char* body;
    const char* titleTerm;
    const char* title;
  };
  const Texts shown[] = {
      {RestartUpgradeButton::kRestartDescriptionTerm, RestartUpgradeButton::kRestartDescription,
       RestartUpgradeButton::kRestartTitleTerm, RestartUpgradeButton::kRestartTitle},
      {RestartUpgradeButton::kComingSoonDescriptionTerm,
       RestartUpgradeButton::kComingSoonDescription, RestartUpgradeButton::kComingSoonTitleTerm,
       RestartUpgradeButton::kComingSoonTitle}};
  for (const std::string& language : table.AvailableLanguages()) {
    ASSERT_TRUE(table.SetLanguage(language));
    for (const auto& [width, height] : {std::pair{360, 640}, std::pair{540, 960}}) {
      Screen::SetSize(width, height);
      for (const Texts& texts : shown) {
        // An open window keeps its first texts, so without closing it the later languages and
        // texts would not be set and the first would be measured over and over.
        window->Close();
        window->Show(table.TranslateOr(texts.bodyTerm, texts.body),
                     table.TranslateOr(texts.titleTerm, texts.title), "ok");
        // Runs a frame with the new texts and screen size before the labels' layout is read.
        Frames(1);
        for (Text* label : {window->descriptionText.Get(), window->labelText.Get()}) {
          EXPECT_FALSE(label->Layout().truncated)
              << language << " " << texts.bodyTerm << " at " << width << "x" << height << ": "
              << label->GetText() << " at font " << label->ShownFontSize();
        }
      }
    }
  }
}

}  // namespace
}  // namespace tuft
