/*
 * Answers its time readings from one shared state, an optional pinned moment plus an offset.
 * UtcNow takes the pinned moment, or the system clock when there is none, and adds the offset. Now
 * and UnixMilliseconds build on UtcNow, so a shift or a pin reaches them too.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace tuft {
namespace {

struct ClockState {
  std::optional<DateTime> fixed;
  TimeSpan offset;
};

ClockState& State() {
  static ClockState state;
  return state;
}

DateTime SystemUtc() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // Recounts the system clock in 100 ns units, the tick size DateTime uses, so the count can be
  // added to the epoch directly.
  std::int64_t ticks = std::chrono::duration_cast<Ticks>(sinceEpoch).count();
  return DateTime(DateTime::kUnixEpochTicks, DateTimeKind::Utc).Add(TimeSpan(ticks));
}

}  // namespace

DateTime Clock::UtcNow() {
  const ClockState& state = State();
  DateTime base = state.fixed ? *state.fixed : SystemUtc();
  return base.Add(state.offset);
}

DateTime Clock::Now() { return UtcNow().ToLocal(); }

std::int64_t Clock::UnixMilliseconds() { return UtcNow().ToUnixMilliseconds(); }

void Clock::Advance(double seconds) {
  if (!std::isfinite(seconds)) {
    Log::Error("Clock - Advance: the shift must be a finite number of seconds, got " +
               std::to_string(seconds) + "; the clock is unchanged.");
    return;
  }
  State().offset = State().offset + TimeSpan::FromSeconds(seconds);
}

void Clock::SetFixed(DateTime utc) {
  State().fixed = utc.ToUniversal();
  State().offset = TimeSpan();
}

// The offset stays, so earlier Advance calls go on shifting the real clock; Reset drops both.
void Clock::ClearFixed() { State().fixed.reset(); }

bool Clock::IsFixed() { return State().fixed.has_value(); }

void Clock::Reset() {
  State().fixed.reset();
  State().offset = TimeSpan();
}

TimeSpan Clock::Offset() { return State().offset; }

}  // namespace tuft
