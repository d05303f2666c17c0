/*
 * Keeps one volume for the whole program and hands it to the mixer if a device is open.
 * AudioDevice::Open sets the stored value again, which applies an earlier choice.
 */
#include "engine/audio/AudioListener.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerChannels.h"

namespace tuft {
namespace {
float globalVolume = 1.0f;
}  // namespace

void AudioListener::SetVolume(float volume) {
  // NaN is caught first because clamp would let it through.
  globalVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (mixer::IsOpen())
    Mix_MasterVolume(static_cast<int>(std::lround(globalVolume * MIX_MAX_VOLUME)));
}

float AudioListener::Volume() { return globalVolume; }

}  // namespace tuft
