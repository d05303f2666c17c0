/*
 * Checks the advertisement facade, whose state and events are static, together with the hidden
 * button that opens the ad debug menu. A rewarded request starts a stop one frame later, pays the
 * reward after 0.1 s of real time and reports the length of the stop one frame after that. The
 * fixture records both events with their frame numbers, so order and delay can be compared. Time
 * has to move through Frames, which advances the wall clock and the engine together, and
 * preferences live in an in-memory store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "services/Ad.h"
#include "services/HostPlatform.h"
#include "services/InvisibleAdDebugButton.h"

namespace tuft {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Reward {
  bool rewarded;
  float stopId;
  long long frame;
};
struct Stop {
  TimeSpan span;
  float stopId;
  long long frame;
};

// A mediation service double; records what the facade asks of it.
class AdapterDouble final : public AdAdapter {
  TUFT_COMPONENT(AdapterDouble)
 public:
  Vector2Int BannerSize() const override { return bannerSize; }
  bool IsEnableBanner() const override { return false; }
  bool IsBannerLoaded() const override { return false; }
  bool IsBannerShow() const override { return false; }
  bool IsEnableInterstitial() const override { return false; }
  bool IsInterstitialLoaded() const override { return interstitialLoaded; }
  bool IsInterstitialShow() const override { return false; }
  bool IsEnableVideo() const override { return true; }
  bool IsVideoLoaded() const override { return videoLoaded; }
  bool IsVideoShow() const override { return false; }
  bool IsEnableDebugMenu() const override { return true; }
  void Init() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  bool ShowInterstitial() override { return false; }
  bool ShowVideo() override { return false; }
  void ShowDebagMenu() override { ++debugMenus; }

  // Differs from the 320 by 50 fallback, so a test can tell whether the adapter or the facade
  // supplied the size.
  Vector2Int bannerSize{728, 90};
  bool videoLoaded = true;
  bool interstitialLoaded = true;
  int debugMenus = 0;

 protected:
  void SetBannerSize(Vector2Int size) override { bannerSize = size; }
  void SetIsEnableBanner(bool) override {}
  void SetIsBannerLoaded(bool) override {}
  void SetIsBannerShow(bool) override {}
  void SetIsEnableInterstitial(bool) override {}
  void SetIsInterstitialLoaded(bool value) override { interstitialLoaded = value; }
  void SetIsInterstitialShow(bool) override {}
  void SetIsEnableVideo(bool) override {}
  void SetIsVideoLoaded(bool value) override { videoLoaded = value; }
  void SetIsVideoShow(bool) override {}
  void SetIsEnableDebugMenu(bool) override {}
};

TUFT_FIELDS(AdapterDouble, AdAdapter) {}

class AdTest : public ::testing::Test {
 protected:
  // The events outlive the fixture and the handlers capture this, so the destructor has to clear
  // them; otherwise a later test would write into a destroyed vector.
  AdTest() {
    PlayerPrefs::SetStore(store.get());
    Clock::SetFixed(DateTime(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    Ad::RewardedClosed.Add([this](bool rewarded, float id) {
      rewards.push_back({rewarded, id, Time::FrameCount()});
    });
    Ad::GameTimeChanged.Add([this](TimeSpan span, float id) {
      stops.push_back({span, id, Time::FrameCount()});
    });
  }
  // Puts the process-wide state back for the next test. The store is detached here, before its
  // owning pointer frees it.
  ~AdTest() override {
    Ad::RewardedClosed.Clear();
    Ad::GameTimeChanged.Clear();
    HostPlatform::SetPlatform(RuntimePlatform::Desktop);
    HostPlatform::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    AudioListener::SetVolume(1);
    Clock::Reset();
    PlayerPrefs::SetStore(nullptr);
  }

  Ad& MakeAd() { return *GameObject::Create("Ad")->AddComponent<Ad>(); }

  // Frames in which the wall clock moves with the frames, as it does on a device.
  void Frames(int count) {
    // The clock moves before the engine runs, so code inside the frame already sees the new time.
    // Twelve frames make 0.2 s.
    for (int i = 0; i < count; ++i) {
      Clock::Advance(kFrame);
      engine.Frame(kFrame);
    }
  }

  // Declared before the engine and therefore destroyed after it.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  std::vector<Reward> rewards;
  std::vector<Stop> stops;
};

TEST_F(AdTest, ARewardedVideoRewardsAfterATenthOfASecondAndReportsTheStop) {
  MakeAd();
  LogCapture log;
  long long requested = Time::FrameCount();
  Ad::ShowRewardedVideo();
  EXPECT_TRUE(rewards.empty());
  EXPECT_EQ(Ad::TimeStopID(), -1.0f) << "the stop comes one frame later";

  Frames(1);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "[Ad] Game try stop."));
  float id = Ad::TimeStopID();
  // An id lies between 0 and 1, which leaves -1 free to mean that no stop is active.
  EXPECT_GE(id, 0.0f);
  EXPECT_LE(id, 1.0f);

  // Twelve frames are 0.2 s, twice the reward delay, which leaves room for the stop report that
  // follows the reward.
  Frames(12);
  // An ASSERT rather than an EXPECT, because the lines below index the vector and must not run
  // when it is empty.
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_TRUE(rewards[0].rewarded);
  EXPECT_EQ(rewards[0].stopId, id) << "the reward names the stop the request made";
  // 0.1 s times 60 frames is 6; rounding of the summed frame times may cost one frame more.
  EXPECT_GE(rewards[0].frame - requested, 6) << "0.1 s of real time at 60 frames a second";
  EXPECT_LE(rewards[0].frame - requested, 7);

  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].frame, rewards[0].frame + 1) << "GameTimeChanged follows one frame later";
  EXPECT_EQ(stops[0].stopId, id);
  EXPECT_NEAR(stops[0].span.TotalSeconds(), 0.1, 0.02);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ad] Game try run."));
  EXPECT_EQ(Ad::TimeStopID(), -1.0f);
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "the time scale is left alone off iOS";
}

TEST_F(AdTest, TheRewardComesInRealTimeWhileGameTimeStandsStill) {
  MakeAd();
  Time::SetTimeScale(0);
  Ad::ShowRewardedVideo();
  // Ten frames are about 0.17 s of real time but no game time at all, so a delay counted in game
  // time would never end here.
  Frames(10);
  EXPECT_EQ(rewards.size(), 1u);
  // The fixture's destructor does not restore the time scale, so the test does it itself.
  Time::SetTimeScale(1);
}

TEST_F(AdTest, WithoutAnAdObjectTheRewardStillComesButNoStopIsMade) {
  LogCapture log;
  Ad::ShowRewardedVideo();
  Frames(20);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_TRUE(rewards[0].rewarded);
  // The reward is paid without an Ad object, and -1 tells the listener that it belongs to no stop.
  EXPECT_EQ(rewards[0].stopId, -1.0f);
  EXPECT_TRUE(stops.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdTest, OnIOSTheGameStandsSilentBetweenStopAndPlay) {
  HostPlatform::SetPlatform(RuntimePlatform::IPhone);
  MakeAd();
  // The second round starts at volume 0. Code that always went back to full volume would pass the
  // first round and fail this one.
  for (float before : {1.0f, 0.0f}) {
    AudioListener::SetVolume(before);
    Ad::ShowRewardedVideo();
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    Frames(12);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(AudioListener::Volume(), before) << "a silent player stays silent";
  }
  EXPECT_EQ(rewards.size(), 2u);
  EXPECT_EQ(stops.size(), 2u);
}

TEST_F(AdTest, ResumingReportsOnlyAPendingStop) {
  Ad& ad = MakeAd();
  LogCapture log;
  // Pausing and resuming with no request before it: the run is still logged, but there is no stop
  // to report.
  engine.SetPaused(true);
  engine.SetPaused(false);
  Frames(40);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ad] Game try run."));
  EXPECT_TRUE(stops.empty()) << "no stop was pending";

  // An advertisement that sends the app to the background: the stop spans the time away, and
  // of the two PlayGame runs (the reward's and the return's) only the first reports it.
  Ad::ShowRewardedVideo();
  // The stop begins one frame after the request, so this frame is needed before the id can be read
  // and the app sent away.
  Frames(1);
  float id = Ad::TimeStopID();
  engine.SetPaused(true);
  // Only the wall clock moves, as no engine frames run while the app is away. The 30 s plus the
  // reward delay of 0.1 s give the 30.1 s expected below.
  Clock::Advance(30);
  engine.SetPaused(false);
  // Forty frames are about 0.67 s, enough for both runs to happen; a second report would make the
  // size 2.
  Frames(40);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].stopId, id);
  EXPECT_NEAR(stops[0].span.TotalSeconds(), 30.1, 0.02);
  (void)ad;
}

TEST_F(AdTest, AdsAreOffDuringTheFirstRunUntilTheRatingWindowWasShown) {
  EXPECT_TRUE(Ad::IsFirstOpen());
  Ad::SetIsFirstOpen(true);  // the first start
  // The first start stores 0, and 0 still reads as the first run. Only the next call raises it to
  // 1, which ends the first run for good.
  EXPECT_EQ(store->GetInt("IsFirstOpen", -1), 0);
  EXPECT_TRUE(Ad::IsFirstOpen());
  EXPECT_FALSE(Ad::IsAdEnabled());
  store->SetInt("IsReviewGameWindowShowed", 1);
  EXPECT_TRUE(Ad::IsAdEnabled());

  // With the rating key gone, ads can be on below only because the first run is over.
  store->DeleteKey("IsReviewGameWindowShowed");
  Ad::SetIsFirstOpen(false);  // the second start; the value written makes no difference
  EXPECT_EQ(store->GetInt("IsFirstOpen", -1), 1);
  EXPECT_FALSE(Ad::IsFirstOpen());
  EXPECT_TRUE(Ad::IsAdEnabled());
  Ad::SetIsFirstOpen(true);
  EXPECT_EQ(store->GetInt("IsFirstOpen", -1), 1) << "1 stays";

  // The value 2 rather than 1 shows that the purchase need not be stored as exactly 1 to switch
  // ads off.
  store->SetInt("IsNoAdsPurchased", 2);
  store->SetInt("IsReviewGameWindowShowed", 1);
  EXPECT_FALSE(Ad::IsAdEnabled()) << "no-ads wins";
}

TEST_F(AdTest, QueriesFallBackWithoutAnAdapter) {
  Ad& ad = MakeAd();
  EXPECT_EQ(Ad::BannerSize(), (Vector2Int{320, 50}));
  EXPECT_TRUE(Ad::IsRewardedLoaded()) << "the desktop build is where the game is tried";
  HostPlatform::SetPlatform(RuntimePlatform::Android);
  // Android without an adapter reports no video, unlike the desktop, so the fallback depends on
  // the platform.
  EXPECT_FALSE(Ad::IsRewardedLoaded());
  Ad::CallDebugMode();  // nothing to call

  auto* adapter = GameObject::Create("Mediation")->AddComponent<AdapterDouble>();
  ad.adapter = adapter;
  EXPECT_EQ(Ad::BannerSize(), (Vector2Int{728, 90}));
  EXPECT_TRUE(Ad::IsRewardedLoaded());
  HostPlatform::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(Ad::IsRewardedLoaded()) << "a video needs the internet";
  // A mobile data connection counts as internet, so the refusal below can only come from the video
  // not being loaded.
  HostPlatform::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  adapter->videoLoaded = false;
  EXPECT_FALSE(Ad::IsRewardedLoaded());
  Ad::CallDebugMode();
  EXPECT_EQ(adapter->debugMenus, 1);
}

// Replaces the button's debug action with a counter, so the tests see when the click limit is
// reached without an Ad object or an adapter.
class DebugButtonTest : public AdTest {
 protected:
  DebugButtonTest() {
    GameObject* object = GameObject::Create("AdDebug");
    object->AddComponent<Button>();
    debug = object->AddComponent<InvisibleAdDebugButton>();
    debug->adDebugMode = [this] { ++requests; };
    button = object->GetComponent<Button>();
  }

  InvisibleAdDebugButton* debug = nullptr;
  Button* button = nullptr;
  int requests = 0;
};

TEST_F(DebugButtonTest, TheEleventhQuickClickOpensTheDebugRequest) {
  LogCapture log;
  // No frame runs between these clicks, so they all count as quick. Ten must not be enough; the
  // eleventh fires and sets the counter back to 0.
  for (int i = 0; i < 10; ++i) button->OnPointerClick();
  EXPECT_EQ(requests, 0);
  button->OnPointerClick();
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "AD DEBUG MENU"));
  EXPECT_EQ(debug->ClicksCounter(), 0);
}

TEST_F(DebugButtonTest, SlowClicksNeverReachIt) {
  for (int i = 0; i < 30; ++i) {
    button->OnPointerClick();
    // 120 frames are 2 s between clicks, long enough for the count to fall back, so even thirty
    // clicks leave it at 2 or less.
    Frames(120);
  }
  EXPECT_EQ(requests, 0);
  EXPECT_LE(debug->ClicksCounter(), 2);
}

}  // namespace
}  // namespace tuft
