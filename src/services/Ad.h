#pragma once
// The one place through which the game asks for advertisements and learns their outcome. No
// mediation adapter is attached, so the facade serves every request itself: banner, interstitial
// and initialisation requests do nothing, and a rewarded video is granted 0.1 s of real time
// after the request. Around it the game is reported as stopped (StopGame one frame after the
// request, PlayGame one frame after the reward) so that running boosters can move their start
// times by the span; on iOS the time scale and the volume are also 0 in between.
//
// A scene singleton; every operation is static and works without an Ad object too (the reward
// still comes, no stop is made). Hook: OnApplicationPause(false) runs PlayGame after 0.5 s of
// game time.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "services/AdAdapter.h"
#include "services/Vector2Int.h"
#include "utilities/patterns/MonoSingleton.h"

namespace tuft {

class Ad : public Utilities::Patterns::MonoSingleton<Ad> {
  TUFT_COMPONENT(Ad)
 public:
  static constexpr const char* kIsFirstOpenKey = "IsFirstOpen";
  static constexpr Vector2Int kDefaultBannerSize{320, 50};

  Ad() { UseFrameHooks(0); }

  // Set per scene; absent in this game.
  Ref<AdAdapter> adapter;

  inline static Event<bool> BannerStateChanged;          // shown; never raised without an adapter
  inline static Event<bool, float> RewardedClosed;       // rewarded, stop id
  inline static Event<> RewardedLoaded;                  // never raised without an adapter
  inline static Event<TimeSpan, float> GameTimeChanged;  // how long the game stood, stop id

  // True until the second run: "IsFirstOpen" absent or 0.
  static bool IsFirstOpen();
  // The game controller writes it at every start: absent -> 0, 0 -> 1, 1 stays.
  static void SetIsFirstOpen(bool value);

  static Vector2Int BannerSize();
  // Off once no-ads is bought; else on once the rating window was shown, else from the second run.
  static bool IsAdEnabled();
  static bool IsRewardedLoaded();

  static void Initialize();
  static void ShowBanner();
  static void ShowInterstitial();
  // The simulated rewarded video: RewardedClosed(true, stop id) 0.1 s of real time later.
  static void ShowRewardedVideo();
  static void CallDebugMode();

  // The pending stop's id; -1 when none is pending.
  static float TimeStopID() { return timeStopID; }

  void OnApplicationPause(bool paused) override;

 private:
  static AdAdapter* Adapter();
  static bool IsIOS();
  static bool IsInterstitialLoaded();
  static void RemoveBanner();
  static void StopGame();
  static void PlayGame();
  static void SetSound(bool enable);

  inline static float timeStopID = -1;
  inline static DateTime startTimeZero;
  inline static bool wasSoundEnabled = false;
};

}  // namespace tuft
