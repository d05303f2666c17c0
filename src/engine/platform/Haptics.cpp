/*
 * Turns a request for an impact into a rumble on the device in use. MediumImpact sends a fixed
 * strength and length to Device(), which picks the installed device or else a desktop one created
 * on first need. That one opens its SDL hardware at its first pulse and holds it until destroyed.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <algorithm>

namespace tuft {
namespace {

class DesktopHapticDevice final : public HapticDevice {
 public:
  ~DesktopHapticDevice() override {
    // Devices are closed before the subsystems they belong to shut down.
    if (controller_) SDL_GameControllerClose(controller_);
    if (haptic_) SDL_HapticClose(haptic_);
    if (opened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
  }

  void Pulse(float strength, float seconds) override {
    if (!opened_) Open();
    // Whole milliseconds, at least 1: 0.04 s gives 40, and 0.0005 s gives 1 instead of 0.
    const auto milliseconds = static_cast<Uint32>(std::max(1.0f, seconds * 1000.0f));
    if (controller_) {
      // Scales 0 to 1 onto the 16-bit motor range: 0.5 becomes 32767, for both motors.
      const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
      SDL_GameControllerRumble(controller_, level, level, milliseconds);
    } else if (haptic_) {
      SDL_HapticRumblePlay(haptic_, std::clamp(strength, 0.0f, 1.0f), milliseconds);
    }
  }

 private:
  // Once: a machine without controllers answers quickly, and nothing is retried each pulse.
  void Open() {
    opened_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
    if (!opened_) return;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
    // opened_ stays true even when nothing was found, so later pulses skip the search.
    if (controller_ || SDL_NumHaptics() <= 0) return;
    haptic_ = SDL_HapticOpen(0);
    // A device that cannot rumble is given up, and the null pointer makes Pulse skip it.
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
      SDL_HapticClose(haptic_);
      haptic_ = nullptr;
    }
  }

  bool opened_ = false;
  SDL_GameController* controller_ = nullptr;
  SDL_Haptic* haptic_ = nullptr;
};

HapticDevice* installed = nullptr;

HapticDevice& Device() {
  if (installed) return *installed;
  static std::unique_ptr<HapticDevice> desktop = CreateDesktopHapticDevice();
  return *desktop;
}

}  // namespace

std::unique_ptr<HapticDevice> CreateDesktopHapticDevice() {
  return std::make_unique<DesktopHapticDevice>();
}

void Haptics::MediumImpact() { Device().Pulse(kMediumStrength, kMediumSeconds); }

void Haptics::SetDevice(HapticDevice* device) { installed = device; }

}  // namespace tuft
