/*
 * Measures the time between the last quit and this start. OnApplicationQuit stores the moment as
 * text, Awake notes the start, and OfflineTime subtracts what CloseTime reads back.
 */
#include "game/OfflineTimeTracker.h"

#include <charconv>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"

namespace tuft {

std::uint64_t OfflineTimeTracker::NowMilliseconds() {
  const std::int64_t now = Clock::UnixMilliseconds();
  // A clock set before 1970 gives a negative number, which the unsigned type would turn into a
  // huge one.
  return now < 0 ? 0 : static_cast<std::uint64_t>(now);
}

void OfflineTimeTracker::Awake() { startTime = NowMilliseconds(); }

void OfflineTimeTracker::OnApplicationQuit() {
  PlayerPrefs::SetString(kApplicationCloseTimeKey, std::to_string(NowMilliseconds()));
}

std::uint64_t OfflineTimeTracker::CloseTime() const {
  std::uint64_t stored = startTime;
  if (PlayerPrefs::HasKey(kApplicationCloseTimeKey)) {
    const std::string text = PlayerPrefs::GetString(kApplicationCloseTimeKey);
    std::uint64_t parsed = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be digits that fit: "123x", an empty text and an overflowing number all
    // fall back to the start time.
    if (failure == std::errc() && end == text.data() + text.size() && !text.empty()) {
      stored = parsed;
    } else {
      Log::Warning("[OfflineTimeTracker - CloseTime] \"" + text + "\" under " +
                   kApplicationCloseTimeKey +
                   " is not a number of milliseconds; the start time "
                   "is used.");
    }
  }
  const std::uint64_t now = NowMilliseconds();
  // Around 1.7e12 a float moves in steps of 131072, so times up to about two minutes apart can
  // compare as equal.
  return static_cast<float>(stored) <= static_cast<float>(now) ? stored : now;
}

float OfflineTimeTracker::OfflineTime() const {
  const std::uint64_t close = CloseTime();
  // Subtracted as doubles, since an unsigned difference would wrap if the close time were the
  // later one. 5400000 milliseconds give 1.5 hours.
  const double span = static_cast<double>(startTime) - static_cast<double>(close);
  return static_cast<float>(span / 3'600'000.0);
}

TUFT_FIELDS(OfflineTimeTracker, Component) {}

}  // namespace tuft
