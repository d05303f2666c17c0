#include "engine/platform/ReachabilityMonitor.h"

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/time/Time.h"

namespace tuft {

void ReachabilityMonitor::Start() { Check(true); }

void ReachabilityMonitor::Update() {
  sinceCheck_ += Time::UnscaledDeltaTime();
  if (sinceCheck_ < kPollSeconds) return;
  Check(false);
}

void ReachabilityMonitor::Check(bool always) {
  sinceCheck_ = 0;
  const bool available = Reachability::IsNetworkAvailable();
  if (!always && available == available_) return;
  available_ = available;
  Log::Info(available ? "[Reachability] Network available."
                      : Reachability::ForcedOffline()
                            ? "[Reachability] No network (forced offline)."
                            : "[Reachability] No network.");
  if (onChange) onChange(available);
}

}  // namespace tuft
