#pragma once
// Watches Reachability and reports the network's state: once at Start and then at every change,
// looking again every kPollSeconds on the wall clock (Clock). The network is a fact of the real
// world, so the look follows real time whatever the game's time does: it goes on while the
// game's time stands, and a run faster than real time does not ask the system any more often.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace tuft {

class ReachabilityMonitor final : public Component {
  TUFT_COMPONENT(ReachabilityMonitor)
 public:
  static constexpr float kPollSeconds = 2.0f;

  ReachabilityMonitor() { UseFrameHooks(kUpdate); }

  // Called with true when a network is available; copied with the component.
  std::function<void(bool)> onChange;

  bool NetworkAvailable() const { return available_; }

  void Start() override;
  void Update() override;

 private:
  void Check(bool always);

  bool available_ = false;
  // The wall clock's reading at the last look (milliseconds since 1970).
  std::int64_t checkedAt_ = 0;
};

}  // namespace tuft
