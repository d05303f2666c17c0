#pragma once
// Haptic feedback: the game asks for a medium-impact pulse on a press that matters (a level-up,
// a reward, a purchase). On desktop the pulse goes to the first game controller or haptic device
// that can rumble, if one is connected, and is skipped otherwise. Main thread only.
#include <memory>

namespace tuft {

// Where pulses go; the desktop device by default, a recording double in tests.
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  virtual void Pulse(float strength, float seconds) = 0;
};

class Haptics {
 public:
  static constexpr float kMediumStrength = 0.5f;
  static constexpr float kMediumSeconds = 0.04f;

  static void MediumImpact();
  // Installs `device` (not owned) for the pulses; nullptr returns to the desktop device.
  static void SetDevice(HapticDevice* device);
};

// Rumbles the first connected game controller, else the first haptic device (SDL); opens them
// on the first pulse and does nothing when there is none.
std::unique_ptr<HapticDevice> CreateDesktopHapticDevice();

}  // namespace tuft
