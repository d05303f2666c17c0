#pragma once
// Offline time measured on the UTC clock in milliseconds since 1970: the close moment is written
// under "ApplicationCloseTime" at quit and read back at the next run. A utility of the library;
// the game's offline income uses the controller's own session time instead.
// Awake records the start time.
#include <cstdint>

#include "engine/core/Component.h"

namespace tuft {

class OfflineTimeTracker : public Component {
  TUFT_COMPONENT(OfflineTimeTracker)
 public:
  static constexpr const char* kApplicationCloseTimeKey = "ApplicationCloseTime";

  OfflineTimeTracker() { UseFrameHooks(0); }

  // Now, in milliseconds since 1970-01-01 00:00 UTC.
  static std::uint64_t NowMilliseconds();

  std::uint64_t StartTime() const { return startTime; }
  // The stored close time (the start time when none or when it does not parse), never later than
  // now; the comparison is made in single precision, as the stored times always were.
  std::uint64_t CloseTime() const;
  // Hours from the close time to the start time.
  float OfflineTime() const;

  void Awake() override;
  void OnApplicationQuit() override;

 private:
  std::uint64_t startTime = 0;
};

}  // namespace tuft
