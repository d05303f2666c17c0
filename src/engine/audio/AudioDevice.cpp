#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/MixerChannels.h"
#include "engine/core/Log.h"

namespace tuft {
namespace {

// Opens SDL audio and the mixer on the driver SDL picks; on failure leaves nothing open and
// returns SDL's reason.
bool TryOpen(std::string& failure) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
    return false;
  }
  // No format changes allowed: SDL converts to the device, so clips always match the mixer.
  if (Mix_OpenAudioDevice(AudioDevice::kFrequency, AUDIO_S16SYS, AudioDevice::kChannels,
                          AudioDevice::kBufferFrames, nullptr, 0) != 0) {
    failure = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
  if (open_) return true;
  if (mixer::IsOpen()) {
    Log::Error(
        "[AudioDevice - Open] Another audio device is open; close it before opening this one.");
    return false;
  }
  std::string failure;
  if (!TryOpen(failure)) {
    // The override beats an SDL_AUDIODRIVER that names a driver this machine cannot open.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyFailure;
    if (!TryOpen(dummyFailure)) {
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      Log::Error("[AudioDevice - Open] No audio output: " + failure +
                 "; the dummy driver failed too: " + dummyFailure);
      return false;
    }
    fellBack_ = true;
    Log::Warning("[AudioDevice - Open] No audio device could be opened (" + failure +
                 "); sound runs silently on the dummy driver.");
  }
  const int voices = Mix_AllocateChannels(kVoices);
  open_ = true;
  mixer::Opened(voices, DriverName() != "dummy");
  AudioListener::SetVolume(AudioListener::Volume());
  return true;
}

void AudioDevice::Close() {
  if (!open_) return;
  mixer::Closing();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (fellBack_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  open_ = false;
  fellBack_ = false;
}

bool AudioDevice::AnyOpen() { return mixer::IsOpen(); }

int AudioDevice::ActiveVoices() { return mixer::IsOpen() ? Mix_Playing(-1) : 0; }

std::string AudioDevice::DriverName() const {
  if (!open_) return {};
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

void AudioDevice::SetMasterVolume(float volume) { AudioListener::SetVolume(volume); }

float AudioDevice::MasterVolume() { return AudioListener::Volume(); }

}  // namespace tuft
