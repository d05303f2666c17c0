#pragma once
// Watches Reachability and reports the network's state: once at Start and then at every change,
// looking again every kPollSeconds of real time (so it goes on while the game's time stands).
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
  float sinceCheck_ = 0;
};

}  // namespace tuft
