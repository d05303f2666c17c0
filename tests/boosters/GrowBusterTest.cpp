/*
 * Drives the grow booster through whole cycles: hidden, shown after a random pause, active with
 * rain and a multiplier, then hidden again. The fixture builds the button and its window by hand,
 * and the listeners it adds record multipliers, states and the button's x for the tests to
 * compare. Time moves through the frame helpers, which push the fixed clock and the engine
 * together, so the countdown and the saved start agree. The booster must be wired before its root
 * is activated, and a saved start must be in the store before that too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundsController.h"
#include "boosters/GrowBuster.h"
#include "boosters/RewardWindowFactory.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/Ad.h"
#include "support/LoggingSounds.h"
#include "support/ShippedTemplates.h"

namespace tuft {
namespace {

using State = GrowBuster::StateType;
// The clock and the engine both step by this length, so 60 frames make one second on either.
constexpr float kFrame = 1.0f / 60;
// The preference holding the saved start. The reopening test also uses it as the prefix of the
// "Duration" and "Multiplier" keys.
constexpr const char* kKey = "GrowBuster";

// A scene with the facade, a muted sound controller that logs the sounds asked for, a canvas with
// the booster's button, its faces, its choice window and the rain; frames move the wall clock
// with them, as on a device.
class GrowBusterTest : public ::testing::Test {
 protected:
  // The store, clock and culture are set before a booster exists, because a booster looks for a
  // saved start when it starts and dates are written in the current culture. Templates are loaded
  // here so that MakeBooster can build its window.
  GrowBusterTest() {
    PlayerPrefs::SetStore(store.get());
    Culture::SetCurrent("en-US");
    Clock::SetFixed(DateTime(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    GameObject::Create("Ad")->AddComponent<Ad>();
    testing::CreateLoggingSounds();
    testing::LoadShippedTemplates();
    canvas = UiFactory::CreateCanvas("Canvas");
  }
  // The store, the clock and the Ad events are static and outlive the fixture. Clearing them keeps
  // handlers and the soon-to-be-freed store pointer from reaching the next test.
  ~GrowBusterTest() override {
    Ad::RewardedClosed.Clear();
    Ad::GameTimeChanged.Clear();
    Clock::Reset();
    PlayerPrefs::SetStore(nullptr);
  }

  // The root stays inactive while the fields are filled and the listeners added, so the component
  // wakes fully wired and its first Hide notice is recorded too. The short pause of 1 to 2 seconds
  // keeps the tests quick; a test that needs another one changes it before the first frame.
  GrowBuster& MakeBooster(bool useMultiplier = true) {
    GameObject* root = UiFactory::CreateObject("GrowBuster", canvas->transform());
    root->SetActive(false);
    booster = root->AddComponent<GrowBuster>();
    booster->rect = &RectTransform::Of(*root);
    booster->button = root->AddComponent<Button>();
    booster->viewProgressMask = UiFactory::CreateImage("Mask", root->transform(), Color::Black());
    booster->icon = UiFactory::CreateObject("Icon", root->transform());
    GameObject* timer = UiFactory::CreateObject("Timer", root->transform());
    booster->timer = timer;
    booster->text = UiFactory::CreateText("Text", timer->transform(), "", 40);
    booster->rain = GameObject::Create("Rain")->AddComponent<ParticleSystem>();
    booster->window = BuildRewardWindow(canvas->transform(), "GrowBusterWindow");
    booster->useMultiplier = useMultiplier;
    booster->minDelay = 1;
    booster->maxDelay = 2;
    booster->showTime = 10;
    booster->normalMultiplier = 2;
    booster->rewardMultiplier = 3;
    booster->normalTimeAction = 60;
    booster->rewardTimeAction = 120;
    booster->xHide = -200;
    booster->xShow = 20;
    booster->busterChanged.Add([this](float m) { multipliers.push_back(m); });
    // The x position is taken inside the notice, which lets a test tell whether the button moved
    // before or after the event.
    booster->stateChanged.Add([this](GrowBuster& b, State s) {
      states.push_back(s);
      xAtChange.push_back(b.rect->AnchoredPosition().x);
    });
    root->SetActive(true);
    return *booster;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The clock goes first, so the booster sees the new wall time during the frame it belongs
      // to.
      Clock::Advance(kFrame);
      engine.Frame(kFrame);
    }
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 5.1 seconds give 306 frames, even if
  // the product falls slightly below 306.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // From the start to Show, then through the button into the open window.
  void OpenWindow() {
    Frames(1);
    while (booster->State() != State::Show) Frames(60);
    booster->button->onClick.Invoke();
    ASSERT_TRUE(booster->window->IsShow());
  }

  float X() const { return booster->rect->AnchoredPosition().x; }
  std::string Countdown() const { return booster->text->GetText(); }
  // Formats a date in the culture the fixture set, which is how the booster's saved start is
  // expected to read.
  static std::string DateText(const DateTime& at) { return Culture::Current().FormatGeneral(at); }

  // Declared before the engine and so destroyed after it; the destructor body has detached it from
  // PlayerPrefs by then.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  LogCapture log;
  Canvas* canvas = nullptr;
  GrowBuster* booster = nullptr;
  std::vector<float> multipliers;
  std::vector<State> states;
  std::vector<float> xAtChange;
};

TEST_F(GrowBusterTest, TheButtonShowsAfterTheRandomPauseAndHidesAfterItsShowTime) {
  GrowBuster& b = MakeBooster();
  // Set after MakeBooster but before the first frame, early enough for the drawn pause to fall
  // into the new range.
  b.minDelay = 120;
  b.maxDelay = 240;
  Frames(1);
  ASSERT_EQ(b.State(), State::Hide);
  EXPECT_EQ(X(), -200);
  EXPECT_GE(b.NextShowDelay(), 120);
  EXPECT_LE(b.NextShowDelay(), 240);
  int frames = 0;
  // The limit of 300 seconds lies beyond maxDelay, so a button that fails to show ends the loop
  // and fails the next assertion instead of hanging.
  while (b.State() == State::Hide && frames < 300 * 60) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(b.State(), State::Show);
  EXPECT_GE(frames, 120 * 60 - 1) << "never before minDelay";
  EXPECT_LE(frames, 240 * 60 + 1) << "always by maxDelay";
  EXPECT_EQ(X(), 20);
  // stateChanged comes before the state's effects: the button had not moved yet.
  ASSERT_EQ(states, (std::vector<State>{State::Hide, State::Show}));
  EXPECT_EQ(xAtChange.back(), -200);

  Seconds(5);
  EXPECT_NEAR(b.viewProgressMask->FillAmount(), 0.5f, 0.05f) << "the fill runs with the show time";
  // 300 and 306 frames make 606, just past the 600 frames of the show time.
  Seconds(5.1);
  EXPECT_EQ(b.State(), State::Hide);
  EXPECT_EQ(X(), -200);
  EXPECT_TRUE(multipliers.empty());
}

TEST_F(GrowBusterTest, AnOpenWindowKeepsTheButtonAndEitherChoiceStartsTheRain) {
  struct Case {
    bool useMultiplier;
    bool rewarded;
    float multiplier;
    float seconds;
  };
  // useMultiplier decides what the reward improves: with it the factor rises from 2 to 3 for the
  // same 60 seconds, without it the factor stays 2 and the time doubles to 120. The plain choice
  // gives 2 for 60 seconds either way.
  for (const Case c : {Case{true, false, 2, 60}, Case{true, true, 3, 60}, Case{false, false, 2, 60},
                       Case{false, true, 2, 120}}) {
    SCOPED_TRACE(std::to_string(c.useMultiplier) + " " + std::to_string(c.rewarded));
    GrowBuster& b = MakeBooster(c.useMultiplier);
    OpenWindow();
    Seconds(15);
    EXPECT_EQ(b.State(), State::Show) << "the window holds the button past its show time";
    b.button->onClick.Invoke();  // a second tap while the window is open does nothing

    // Drops what opening the window logged, so the sound and the message found below come from the
    // choice itself.
    log.Clear();
    if (c.rewarded) {
      // As the window answers once the advertisement closed.
      b.window->Close();
      b.window->RewardClicked.Invoke(7.0f);
    } else {
      b.window->OnSimpleClick();
    }
    EXPECT_FALSE(b.window->IsShow());
    EXPECT_EQ(b.State(), State::Active);
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(multipliers, std::vector<float>{c.multiplier});
    EXPECT_EQ(b.CurrentTimeAction(), c.seconds);
    EXPECT_EQ(PlayerPrefs::GetString(kKey), DateText(b.StartTime()));
    EXPECT_FALSE(store->HasPendingWrites()) << "the start is flushed at once";
    EXPECT_TRUE(b.rain->IsPlaying());
    EXPECT_TRUE(b.timer->ActiveSelf());
    EXPECT_FALSE(b.icon->ActiveSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Playing sound: GrowBoostWindowButtonClick"));
    EXPECT_TRUE(log.ContainsText(c.rewarded ? "GROW OnWindowRewardButton"
                                            : "GROW OnWindowSimpleButton"));
    Seconds(0.5);
    // Half a second in, 59.5 or 119.5 seconds remain, and the fraction is cut off.
    EXPECT_EQ(Countdown(), c.seconds == 60 ? "00:59" : "01:59");

    // Answers of a window this booster did not open are not its business.
    b.window->SimpleClicked.Invoke();
    EXPECT_EQ(multipliers.size(), 1u);
    // The rain has no parent, so destroying the booster would leave it in the scene. The
    // preferences are emptied as well, or the next round's booster would find this start and
    // resume it.
    DestroyImmediate(&b.rain->gameObject());
    DestroyImmediate(&b.gameObject());
    PlayerPrefs::DeleteAll();
    multipliers.clear();
  }
}

TEST_F(GrowBusterTest, UsedUpItRestoresTheDefaultMultiplierStopsTheRainAndForgetsTheStart) {
  GrowBuster& b = MakeBooster();
  OpenWindow();
  b.window->OnSimpleClick();
  states.clear();
  log.Clear();
  // 59.5 of 60 seconds leave half a second, which the countdown already shows as zero while the
  // booster still runs. The next 0.6 seconds carry it over the end.
  Seconds(59.5);
  EXPECT_EQ(b.State(), State::Active);
  EXPECT_EQ(Countdown(), "00:00") << "seconds are truncated";
  Seconds(0.6);
  EXPECT_EQ(states, (std::vector<State>{State::Deactive, State::Hide}));
  EXPECT_EQ(b.State(), State::Hide);
  EXPECT_FALSE(b.IsActive());
  // The list was not cleared after the activation, so it holds the 2 from the start and the 1 from
  // the end.
  EXPECT_EQ(multipliers, (std::vector<float>{2, 1}));
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_FALSE(b.rain->IsEmitting());
  EXPECT_TRUE(b.icon->ActiveSelf());
  EXPECT_EQ(X(), -200);
}

// The app was closed while the rain ran, and is opened `secondsAgo` after the start.
TEST_F(GrowBusterTest, AReopenedAppRunsTheSavedBoosterOnOrEndsItInItsFirstFrame) {
  struct Case {
    double secondsAgo;
    bool running;
    const char* countdown;
  };
  for (const Case c : {Case{20, true, "00:39"}, Case{61, false, ""}, Case{86400, false, ""}}) {
    SCOPED_TRACE(c.secondsAgo);
    PlayerPrefs::SetString(kKey, DateText(Clock::Now().AddSeconds(-c.secondsAgo)));
    // Duration and multiplier are stored as whole thousandths: 60000 is read back as 60 seconds
    // and 3000 as a factor of 3. The saved 3 differs from the normal 2, which shows that the
    // stored value is used.
    PlayerPrefs::SetInt(std::string(kKey) + "Duration", 60000);
    PlayerPrefs::SetInt(std::string(kKey) + "Multiplier", 3000);
    GrowBuster& b = MakeBooster();
    Frames(1);
    EXPECT_EQ(b.IsActive(), c.running);
    EXPECT_EQ(PlayerPrefs::HasKey(kKey), c.running);
    if (c.running) {
      EXPECT_EQ(multipliers, std::vector<float>{3}) << "the blades speed up again";
      EXPECT_NEAR(b.RemainingSeconds(), 40, 0.1);
      // 20 seconds and one frame have gone, leaving about 39.98.
      EXPECT_EQ(Countdown(), c.countdown);
    } else {
      // Even a start that ran out long ago first applies its multiplier and then resets it to 1,
      // both within one frame, so listeners must cope with the pair.
      EXPECT_EQ(multipliers, (std::vector<float>{3, 1}));
    }
    DestroyImmediate(&b.rain->gameObject());
    DestroyImmediate(&b.gameObject());
    PlayerPrefs::DeleteAll();
    multipliers.clear();
  }
}

TEST_F(GrowBusterTest, AStartThatDoesNotParseKeepsTheBoosterHiddenAndTheKeyInPlace) {
  PlayerPrefs::SetString(kKey, "not a date");
  GrowBuster& b = MakeBooster();
  Frames(1);
  EXPECT_EQ(b.State(), State::Hide);
  // State() says Hide while IsActive() is true, so the two cannot be used in place of each other.
  EXPECT_TRUE(b.IsActive()) << "the key stays, so nothing stored is lost";
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[GrowBuster - Start] The saved start \"not a date\" under "
                           "\"GrowBuster\" is no date and time; the booster stays hidden."));
  b.button->onClick.Invoke();
  EXPECT_FALSE(b.window->IsShow()) << "taps are ignored while the key is there";
  EXPECT_EQ(PlayerPrefs::GetString(kKey), "not a date");
}

TEST_F(GrowBusterTest, AnotherAdvertisementMovesTheStartButTheOneThatActivatedItDoesNot) {
  GrowBuster& b = MakeBooster();
  OpenWindow();
  // The number is the advertisement's id. The stop reported with the same id 4 belongs to the
  // video that started the booster and gives no time back; id 5 is another video, whose 30 seconds
  // are added to the start so that they do not use up the booster.
  b.window->RewardClicked.Invoke(4.0f);
  const DateTime started = b.StartTime();
  Ad::GameTimeChanged.Invoke(TimeSpan::FromSeconds(30), 4.0f);
  EXPECT_EQ(b.StartTime(), started);
  Ad::GameTimeChanged.Invoke(TimeSpan::FromSeconds(30), 5.0f);
  EXPECT_EQ(b.StartTime(), started + TimeSpan::FromSeconds(30));
  EXPECT_EQ(PlayerPrefs::GetString(kKey), DateText(b.StartTime()));
  EXPECT_FALSE(store->HasPendingWrites());
}

TEST_F(GrowBusterTest, QuietActivationStartsThePlainBoosterWithoutAWindow) {
  for (const bool useMultiplier : {true, false}) {
    GrowBuster& b = MakeBooster(useMultiplier);
    Frames(1);
    // Called while the button is still hidden and its pause is running. The frame that follows
    // checks that the pending show does not replace Active.
    b.QuietActivateNormal();
    EXPECT_EQ(b.State(), State::Active);
    EXPECT_FALSE(b.window->IsShow());
    EXPECT_EQ(multipliers, std::vector<float>{2});
    EXPECT_EQ(b.CurrentTimeAction(), 60) << "the plain duration, whichever way";
    Frames(1);
    EXPECT_EQ(b.State(), State::Active);
    DestroyImmediate(&b.rain->gameObject());
    DestroyImmediate(&b.gameObject());
    PlayerPrefs::DeleteAll();
    multipliers.clear();
  }
}

// The balancing bot activates the booster from its stateChanged handler as the button shows.
TEST_F(GrowBusterTest, AnActivationFromTheShowNoticeKeepsTheBoosterActive) {
  GrowBuster& b = MakeBooster();
  // The activation happens inside the notice for Show, before the effects of Show have run, so the
  // booster must not finish entering Show afterwards. The activation changes the state again;
  // testing for Show keeps that inner notice from activating a second time.
  b.stateChanged.Add([](GrowBuster& shown, State s) {
    if (s == State::Show) shown.QuietActivateNormal();
  });
  Frames(1);
  while (!b.IsActive()) Frames(1);
  Frames(2);
  EXPECT_EQ(b.State(), State::Active);
  EXPECT_EQ(multipliers, std::vector<float>{2});
  EXPECT_NEAR(b.RemainingSeconds(), 60, 0.6);
}

}  // namespace
}  // namespace tuft
