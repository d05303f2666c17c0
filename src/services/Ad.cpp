/*
 * Answers ad requests without playing an ad: a rewarded request stops the game, waits briefly,
 * reports the reward and resumes the game. StopGame and PlayGame share the start time, the stop id
 * and the remembered sound state, and PlayGame raises GameTimeChanged only while a stop id is
 * pending. Whether ads may show is decided from the no-ads purchase and two saved flags.
 */
#include "services/Ad.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tasks/Tasks.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "services/HostPlatform.h"
#include "services/ShopManager.h"
#include "utilities/CoroutineUtils.h"

namespace tuft {
namespace {

using Utilities::CoroutineUtils;

constexpr float kRewardDelay = 0.1f;
constexpr float kResumeDelay = 0.5f;
// The rating prompt's key, read here to decide whether ads may show.
constexpr const char* kReviewWindowShowedKey = "IsReviewGameWindowShowed";

// [-][d.]hh:mm:ss[.fffffff], the span's constant form.
std::string SpanText(TimeSpan span) {
  std::int64_t ticks = span.Ticks();
  bool negative = ticks < 0;
  // Negating in unsigned arithmetic also works for the smallest 64-bit value, where signed
  // negation would overflow.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  auto per = [](std::int64_t unit) { return static_cast<std::uint64_t>(unit); };
  std::uint64_t days = magnitude / per(TimeSpan::kTicksPerDay);
  std::uint64_t hours = magnitude / per(TimeSpan::kTicksPerHour) % 24;
  std::uint64_t minutes = magnitude / per(TimeSpan::kTicksPerMinute) % 60;
  std::uint64_t seconds = magnitude / per(TimeSpan::kTicksPerSecond) % 60;
  std::uint64_t fraction = magnitude % per(TimeSpan::kTicksPerSecond);

  char buffer[64];
  std::string text = negative ? "-" : "";
  // Days and fraction appear only when they are not zero: 90 seconds prints as 00:01:30.
  if (days > 0) text += std::to_string(days) + ".";
  std::snprintf(buffer, sizeof buffer, "%02llu:%02llu:%02llu",
                static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                static_cast<unsigned long long>(seconds));
  text += buffer;
  if (fraction > 0) {
    std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
    text += buffer;
  }
  return text;
}

}  // namespace

AdAdapter* Ad::Adapter() {
  Ad* ad = Instance();
  return ad ? ad->adapter.Get() : nullptr;
}

bool Ad::IsIOS() { return HostPlatform::IsIOS(); }

bool Ad::IsFirstOpen() { return PlayerPrefs::GetInt(kIsFirstOpenKey, 0) == 0; }

void Ad::SetIsFirstOpen(bool /*value*/) {
  // The argument is ignored and the stored value alone decides the next one. The key's presence
  // has its own test because GetInt gives 0 both for an absent key and for a stored 0.
  if (!PlayerPrefs::HasKey(kIsFirstOpenKey)) {
    PlayerPrefs::SetInt(kIsFirstOpenKey, 0);
  } else if (PlayerPrefs::GetInt(kIsFirstOpenKey, 0) == 0) {
    PlayerPrefs::SetInt(kIsFirstOpenKey, 1);
  }
}

Vector2Int Ad::BannerSize() {
  AdAdapter* adapter = Adapter();
  return adapter ? adapter->BannerSize() : kDefaultBannerSize;
}

bool Ad::IsAdEnabled() {
  if (ShopManager::IsNoAdsPurchased()) return false;
  if (PlayerPrefs::GetInt(kReviewWindowShowedKey, 0) == 1) return true;
  return !IsFirstOpen();
}

bool Ad::IsRewardedLoaded() {
  // The desktop build counts a rewarded video as ready with no adapter and no network check;
  // IsInterstitialLoaded answers the opposite there.
  if (HostPlatform::IsDevelopmentEnvironment()) return true;
  AdAdapter* adapter = Adapter();
  return adapter && adapter->IsVideoLoaded() && HostPlatform::IsInternetReachable();
}

bool Ad::IsInterstitialLoaded() {
  if (HostPlatform::IsDevelopmentEnvironment()) return false;
  AdAdapter* adapter = Adapter();
  return adapter && adapter->IsInterstitialLoaded();
}

// The mediation service would be reached here; with no adapter attached these do nothing.
void Ad::Initialize() {}
void Ad::ShowBanner() {}
void Ad::RemoveBanner() {}
void Ad::ShowInterstitial() {}

void Ad::CallDebugMode() {
  if (AdAdapter* adapter = Adapter()) adapter->ShowDebagMenu();
}

void Ad::ShowRewardedVideo() {
  if (Ad* ad = Instance()) ad->StartCoroutine(CoroutineUtils::ExecuteAfter(&Ad::StopGame));
  // The reward runs on the shared coroutine host, so it does not depend on an Ad object. The wait
  // is in real time because StopGame sets the time scale to 0 on iOS, which would hold up a wait
  // in game time.
  CoroutineUtils::StartCoroutine(CoroutineUtils::ExecuteAfter(
      [] {
        // PlayGame is only scheduled here, for a later frame, so RewardedClosed below still
        // carries the pending stop id before PlayGame resets it to -1.
        if (Ad* ad = Instance()) ad->StartCoroutine(CoroutineUtils::ExecuteAfter(&Ad::PlayGame));
        RewardedClosed.Invoke(true, timeStopID);
      },
      Wait::RealSeconds(kRewardDelay)));
}

void Ad::StopGame() {
  Log::Info("[Ad] Game try stop.");
  if (IsIOS()) Time::SetTimeScale(0);
  startTimeZero = Clock::Now();
  timeStopID = Random::Shared().Value();
  if (IsIOS()) SetSound(false);
}

void Ad::PlayGame() {
  Log::Info("[Ad] Game try run.");
  if (IsIOS()) Time::SetTimeScale(1);
  // Both the reward and the return from a pause can lead here. Clearing the id after the event
  // means a stop's span is reported once, by whichever comes first.
  if (timeStopID != -1) {
    TimeSpan span = Clock::Now() - startTimeZero;
    Log::Info(SpanText(span));
    GameTimeChanged.Invoke(span, timeStopID);
    timeStopID = -1;
  }
  if (IsIOS()) SetSound(true);
}

void Ad::SetSound(bool enable) {
  if (enable) {
    AudioListener::SetVolume(wasSoundEnabled ? 1.0f : 0.0f);
  } else {
    // Read before muting, so that a game that was silent stays silent on resume. Only on or off is
    // kept: a volume above 0 comes back as 1.
    wasSoundEnabled = AudioListener::Volume() > 0;
    AudioListener::SetVolume(0);
  }
}

void Ad::OnApplicationPause(bool paused) {
  if (!paused) StartCoroutine(CoroutineUtils::Delay(kResumeDelay, &Ad::PlayGame));
}

TUFT_FIELDS(Ad, Component) {
  fields.Field("adapter", &Ad::adapter);
}

}  // namespace tuft
