/*
 * Checks that a medium impact goes to the installed haptic device as one pulse with the medium
 * strength and length, and no longer after that device is removed.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tuft {
namespace {

class Recorder final : public HapticDevice {
 public:
  void Pulse(float strength, float seconds) override { pulses.emplace_back(strength, seconds); }
  std::vector<std::pair<float, float>> pulses;
};

TEST(HapticsTest, AMediumImpactReachesTheInstalledDevice) {
  Recorder recorder;
  Haptics::SetDevice(&recorder);
  Haptics::MediumImpact();
  // The recorder lives on this test's stack, so it is uninstalled before it goes away.
  Haptics::SetDevice(nullptr);
  Haptics::MediumImpact();  // the desktop device again: no controller here, nothing happens
  ASSERT_EQ(recorder.pulses.size(), 1u);
  EXPECT_EQ(recorder.pulses[0],
            std::make_pair(Haptics::kMediumStrength, Haptics::kMediumSeconds));
}

}  // namespace
}  // namespace tuft
