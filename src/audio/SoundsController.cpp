/*
 * Passes play, loop and stop requests to the catalogue's player for a type, once a mute test has
 * let them through. Awake turns the delay list into one clock per limited type, and Play alone
 * reads and moves those clocks, so loops and stops are not held back by them.
 */
#include "audio/SoundsController.h"

#include "audio/AudioSourceListener.h"
#include "audio/SoundSettings.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace tuft {

void SoundsController::Awake() {
  MonoSingleton::Awake();
  minRepeatDelays.clear();
  for (const SoundSetting& setting : sounds) {
    // Having a clock is what marks a type as limited in Play. With a delta of 0.5 a play at 0.3 s
    // of game time is still dropped, and one at 0.5 s passes.
    if (setting.delta > 0) minRepeatDelays.try_emplace(setting.type, 0.0);
  }
}

void SoundsController::Play(SoundType type) {
  if (soundsLoggingEnabled) Log::Info("Playing sound: " + SoundTypeName(type));
  if (soundMute) return;
  auto limited = minRepeatDelays.find(type);
  if (limited != minRepeatDelays.end()) {
    const double now = Time::TimeSinceStart();
    // Dropped, not queued: a burst of cuts in one frame sounds once.
    if (now - limited->second < RepeatInterval(type)) return;
    // Moved only for an accepted play, so dropped ones do not extend the wait. It moves before the
    // lookup, so a limited type without a player warns at most once per interval.
    limited->second = now;
  }
  if (AudioSourceListener* player = FindPlayer(type)) player->Play();
}

void SoundsController::PlayLoop(SoundType type) {
  if (soundMute) return;
  if (AudioSourceListener* player = FindPlayer(type)) player->PlayLoop();
}

void SoundsController::StopPlay(SoundType type) {
  if (soundMute) return;
  if (AudioSourceListener* player = FindPlayer(type)) player->Stop();
}

AudioSourceListener* SoundsController::FindPlayer(SoundType type) const {
  AudioSourceListener* player = soundSettings ? soundSettings->GetAudioSource(type) : nullptr;
  if (!player) {
    Log::Warning("No sound found in SoundSettings for SoundType: \"" + SoundTypeName(type) + "\"");
  }
  return player;
}

float SoundsController::RepeatInterval(SoundType type) const {
  for (const SoundSetting& setting : sounds) {
    if (setting.type == type) return setting.delta;
  }
  return 0.0f;
}

TUFT_FIELDS(SoundsController, Component) {
  fields.Field("soundMute", &SoundsController::soundMute);
  fields.Field("soundsLoggingEnabled", &SoundsController::soundsLoggingEnabled);
}

}  // namespace tuft
