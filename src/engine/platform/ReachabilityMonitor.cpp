/*
 * Polls Reachability from the frame update and passes changes to the log and to onChange. Start
 * reports unconditionally; Update looks again once the poll interval has passed on the wall clock.
 */
#include "engine/platform/ReachabilityMonitor.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/time/Clock.h"

namespace tuft {
namespace {

constexpr std::int64_t kPollMilliseconds =
    static_cast<std::int64_t>(ReachabilityMonitor::kPollSeconds * 1000);

}  // namespace

// The forced report matters when offline: available_ starts as false, so an offline start would
// otherwise count as no change.
void ReachabilityMonitor::Start() { Check(true); }

void ReachabilityMonitor::Update() {
  const std::int64_t since = Clock::UnixMilliseconds() - checkedAt_;
  // A clock set back leaves the last look in the future: look again rather than wait for it.
  if (since >= 0 && since < kPollMilliseconds) return;
  Check(false);
}

void ReachabilityMonitor::Check(bool always) {
  checkedAt_ = Clock::UnixMilliseconds();
  const bool available = Reachability::IsNetworkAvailable();
  if (!always && available == available_) return;
  // Stored before onChange runs, so a listener that asks NetworkAvailable gets the new state.
  available_ = available;
  Log::Info(available ? "[Reachability] Network available."
                      : Reachability::ForcedOffline()
                            ? "[Reachability] No network (forced offline)."
                            : "[Reachability] No network.");
  if (onChange) onChange(available);
}

TUFT_FIELDS(ReachabilityMonitor, Component) {}

}  // namespace tuft
