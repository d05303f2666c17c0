/*
 * Exercises the button that doubles income for five minutes after a watched video. A press goes
 * through the Ad facade, whose reward starts the booster and saves the start; from then on the
 * frames compare the wall clock with that start until the time is used up. The tests read the
 * outcome from the two faces, the countdown, the animator, the log and the preferences. A start
 * saved before the booster is built stands for an app that was closed while it ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/SoundsController.h"
#include "boosters/IncomeBusterButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/Ad.h"
#include "services/HostPlatform.h"
#include "support/LoggingSounds.h"

namespace tuft {
namespace {

using State = IncomeBusterButton::StateType;
constexpr float kFrame = 1.0f / 60;
constexpr const char* kKey = "IncomeBuster";

// A scene with the advertising facade, a muted sound controller that logs every sound asked for,
// and the booster's button with its two faces and an animator; frames move the wall clock with
// them, as on a device.
class IncomeBusterTest : public ::testing::Test {
 protected:
  // Members are initialised before this body, so the store and the engine exist when the
  // preferences are attached and the first objects are created.
  IncomeBusterTest() {
    PlayerPrefs::SetStore(store.get());
    Culture::SetCurrent("en-US");
    Clock::SetFixed(DateTime(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    GameObject::Create("Ad")->AddComponent<Ad>();
    testing::CreateLoggingSounds();
  }
  // Undoes the static settings. The platform is among them because one test switches to Android,
  // which would leave later tests without a video.
  ~IncomeBusterTest() override {
    Ad::RewardedClosed.Clear();
    Ad::GameTimeChanged.Clear();
    HostPlatform::SetPlatform(RuntimePlatform::Desktop);
    Clock::Reset();
    PlayerPrefs::SetStore(nullptr);
  }

  // The object is inactive until its fields are set, so the component does not start half wired. A
  // saved start must be stored before this call, since the booster already takes its state from it
  // when the root is activated.
  IncomeBusterButton& MakeBooster() {
    GameObject* root = GameObject::Create("IncomeBuster");
    root->SetActive(false);
    Button* button = UiFactory::CreateButton("Button", root->transform(), "x2");
    GameObject* idle = GameObject::Create("Idle", root->transform());
    GameObject* active = GameObject::Create("Active", root->transform());
    Text* timer = UiFactory::CreateText("Timer", active->transform(), "", 40);
    active->SetActive(false);
    auto controller = std::make_shared<AnimatorController>("Booster");
    // The parameter is declared with 1, so reading false later shows that the booster itself
    // cleared it.
    controller->AddParameter("Show", AnimatorParameterType::Bool, 1);
    controller->AddState({"Base", ""});
    booster = root->AddComponent<IncomeBusterButton>();
    booster->button = button;
    booster->timer = timer;
    booster->disableParent = idle;
    booster->enableParent = active;
    booster->animator = root->AddComponent<Animator>(controller);
    root->SetActive(true);
    return *booster;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Clock::Advance(kFrame);
      engine.Frame(kFrame);
    }
  }

  // Presses the button and runs the frames until the facade's video has rewarded and reported
  // its stop (0.1 s, then a frame).
  void WatchVideo() {
    booster->button->onClick.Invoke();
    // Ten frames are about 0.167 seconds, enough for the 0.1 seconds of the video and the frame
    // after it.
    Frames(10);
  }

  bool IdleFace() const { return booster->disableParent->ActiveSelf(); }
  bool ActiveFace() const { return booster->enableParent->ActiveSelf(); }
  std::string Countdown() const { return booster->timer->GetText(); }
  // The empty default makes a missing key compare as an empty string.
  static std::string Saved() { return PlayerPrefs::GetString(kKey, ""); }
  static std::string DateText(const DateTime& at) { return Culture::Current().FormatGeneral(at); }

  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  LogCapture log;
  IncomeBusterButton* booster = nullptr;
};

TEST_F(IncomeBusterTest, AWatchedVideoDoublesIncomeWithA0459CountdownAndSavesTheStart) {
  IncomeBusterButton& b = MakeBooster();
  Frames(1);
  EXPECT_EQ(b.State(), State::Show) << "a video is always ready on desktop";
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(b.Multiplier(), 1.0);
  EXPECT_TRUE(IdleFace());
  EXPECT_FALSE(ActiveFace());

  WatchVideo();
  ASSERT_TRUE(b.IsActive());
  EXPECT_EQ(b.Multiplier(), 2.0);
  EXPECT_EQ(b.State(), State::Timer);
  EXPECT_TRUE(b.animator->GetBool("Show"));
  EXPECT_FALSE(IdleFace());
  EXPECT_TRUE(ActiveFace());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Playing sound: IncomeBusterActive"));
  EXPECT_EQ(Saved(), DateText(b.StartTime()));
  EXPECT_FALSE(store->HasPendingWrites()) << "the start is flushed at once";
  // The start is only a few frames old, so slightly under 300 seconds remain and truncation gives
  // 04:59, not 05:00.
  EXPECT_EQ(Countdown(), "04:59");

  // A second press while it runs asks for no further video.
  log.Clear();
  b.button->onClick.Invoke();
  Frames(10);
  // The facade's line serves as the sign that a video was begun, so its absence shows that the
  // press did not reach the facade.
  EXPECT_FALSE(log.ContainsText("[Ad] Game try stop."));
}

TEST_F(IncomeBusterTest, ItEndsWhenItsWallClockTimeIsUsedUp) {
  IncomeBusterButton& b = MakeBooster();
  Frames(1);
  WatchVideo();
  const DateTime started = b.StartTime();

  // The frame is run directly, not through Frames(), which would add another 1/60 second to the
  // clock. That allows exact times: 0.5 seconds left at 299.5, and none at 300, where the booster
  // has to end.
  Clock::SetFixed(started.AddSeconds(299.5).ToUniversal());
  engine.Frame(kFrame);
  EXPECT_EQ(Countdown(), "00:00") << "seconds are truncated";
  EXPECT_TRUE(b.IsActive());

  Clock::SetFixed(started.AddSeconds(300).ToUniversal());
  engine.Frame(kFrame);
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(b.Multiplier(), 1.0);
  EXPECT_EQ(b.State(), State::Show);
  EXPECT_TRUE(IdleFace());
  EXPECT_FALSE(ActiveFace());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Playing sound: IncomeBusterDeactive"));
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
}

// An app closed while the booster ran and opened again later.
TEST_F(IncomeBusterTest, AReopenedAppResumesOrEndsTheSavedBoosterInItsFirstFrame) {
  struct Case {
    double secondsAgo;
    bool running;
    const char* countdown;
  };
  // With 300 seconds in total, a start 100 seconds ago leaves about 199.98 after the first frame,
  // shown as 03:19. The other two are past the end, by one second and by almost a day.
  for (const Case& c : {Case{100, true, "03:19"}, Case{301, false, ""}, Case{86400, false, ""}}) {
    SCOPED_TRACE(c.secondsAgo);
    PlayerPrefs::SetString(kKey, DateText(Clock::Now().AddSeconds(-c.secondsAgo)));
    // Without this the deactivation sound of an earlier round would still be in the log and count
    // for this one.
    log.Clear();
    IncomeBusterButton& b = MakeBooster();
    EXPECT_TRUE(ActiveFace()) << "active until the first frame looks at the time";
    EXPECT_EQ(b.State(), State::Timer);
    Frames(1);
    EXPECT_EQ(b.IsActive(), c.running);
    EXPECT_EQ(ActiveFace(), c.running);
    EXPECT_EQ(IdleFace(), !c.running);
    EXPECT_EQ(PlayerPrefs::HasKey(kKey), c.running);
    EXPECT_EQ(log.Contains(LogLevel::Info, "Playing sound: IncomeBusterDeactive"), !c.running);
    // An expired booster ends before its timer text is written, so the text stays empty.
    EXPECT_EQ(Countdown(), c.countdown);
    // The faces, the button and the timer are children and go with the root. The key needs no
    // clean-up because each round writes its own start.
    DestroyImmediate(&b.gameObject());
  }
}

TEST_F(IncomeBusterTest, AnotherFeaturesAdvertisementMovesTheStartByTheStopButItsOwnDoesNot) {
  std::vector<TimeSpan> stops;
  // The handler refers to a local vector, which is gone once the test returns; the fixture's
  // destructor clears the event before another test can raise it.
  Ad::GameTimeChanged.Add([&](TimeSpan span, float) { stops.push_back(span); });
  IncomeBusterButton& b = MakeBooster();
  Frames(1);
  b.button->onClick.Invoke();
  // Stepping one frame at a time catches the start as soon as it is set, before the five frames in
  // which the booster's own stop must leave it alone. The limit of 20 keeps a missing reward from
  // looping forever.
  for (int frame = 0; frame < 20 && !b.HasStartTime(); ++frame) Frames(1);
  const DateTime started = b.StartTime();
  Frames(5);
  ASSERT_EQ(stops.size(), 1u) << "the booster's own video reported its stop";
  EXPECT_EQ(b.StartTime(), started) << "its own stop gives nothing back";

  Ad::ShowRewardedVideo();  // a reward window's video
  Frames(10);
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_GT(stops[1].Ticks(), 0);
  EXPECT_EQ(b.StartTime(), started + stops[1]);

  // Adding 0.5 yields an id other than the booster's own, so this stop counts as foreign and its
  // 30 seconds come on top of the earlier shift.
  Ad::GameTimeChanged.Invoke(TimeSpan::FromSeconds(30), b.ActivateID() + 0.5f);
  EXPECT_EQ(b.StartTime(), started + stops[1] + TimeSpan::FromSeconds(30));
  EXPECT_EQ(Saved(), DateText(b.StartTime())) << "rewritten after each shift";
  EXPECT_FALSE(store->HasPendingWrites());
}

TEST_F(IncomeBusterTest, AnUnparsableSavedStartKeepsItActiveWithoutATimer) {
  PlayerPrefs::SetString(kKey, "not a date");
  IncomeBusterButton& b = MakeBooster();
  Frames(5);
  EXPECT_TRUE(b.IsActive());
  // The doubling follows the saved key, not a known start. With no start there is nothing to count
  // down, so the booster does not end by itself in these frames.
  EXPECT_EQ(b.Multiplier(), 2.0);
  EXPECT_FALSE(b.HasStartTime());
  EXPECT_NE(b.State(), State::Timer);
  EXPECT_EQ(Countdown(), "");
  b.button->onClick.Invoke();
  Frames(10);
  EXPECT_FALSE(log.ContainsText("[Ad] Game try stop.")) << "the press is ignored";
  EXPECT_FALSE(b.HasStartTime());
  EXPECT_EQ(Saved(), "not a date");
}

TEST_F(IncomeBusterTest, TheButtonHidesWhileNoVideoIsReadyAndIgnoresPresses) {
  HostPlatform::SetPlatform(RuntimePlatform::Android);  // no adapter: no video
  IncomeBusterButton& b = MakeBooster();
  Frames(1);
  EXPECT_EQ(b.State(), State::Hide);
  EXPECT_FALSE(b.animator->GetBool("Show"));
  // Called directly, so the refusal is tested in the handler itself and does not depend on the
  // button being hidden.
  b.OnButtonClick();
  Frames(10);
  EXPECT_FALSE(b.IsActive());

  HostPlatform::SetPlatform(RuntimePlatform::Desktop);
  // One frame is enough, as the booster looks again whether a video is ready while it runs.
  Frames(1);
  EXPECT_EQ(b.State(), State::Show);
  EXPECT_TRUE(b.animator->GetBool("Show"));
}

TEST(IncomeBusterCountdownTest, MinutesAndSecondsTruncatedWithoutHours) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Seconds are cut, not rounded: 59.999 stays 00:59. Hours are dropped, so 3665 seconds, or
  // 1:01:05, read 01:05.
  for (const Case& c : {Case{299.98, "04:59"}, Case{60, "01:00"}, Case{59.999, "00:59"},
                        Case{0.4, "00:00"}, Case{3599.9, "59:59"}, Case{3665, "01:05"}}) {
    EXPECT_EQ(MinutesSecondsText(TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace tuft
