/*
 * Plays clips through the mixer, which groups the sounds under this component's InstanceId. Play
 * keeps one voice that it can restart, while one-shots overlap and are reached only through that
 * id. A destroyed clip stops its own sounds, so playingClip_ and oneShotClips_ hold on to the
 * clips in use.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace tuft {

// Copies the settings only. The voice and the held clips belong to the source's own playback, so
// they stay behind.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      mute_(other.mute_) {
  UseFrameHooks(0);
}

AudioSource::~AudioSource() { mixer::StopOwner(InstanceId()); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  mixer::SetOwnerVolume(InstanceId(), Level());
}

void AudioSource::SetPitch(float pitch) {
  // Sounds already started keep their pitch; the new value selects the chunk at the next Play or
  // PlayOneShot.
  pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  mixer::SetOwnerVolume(InstanceId(), Level());
}

void AudioSource::Play() {
  if (!clip_ || !mixer::IsOpen()) return;
  Mix_Chunk* chunk = clip_->Chunk(pitch_);
  if (!chunk) {
    // Pitch 0 is silence: the previous Play() ends as a restart would end it.
    mixer::Stop(voice_);
    return;
  }
  // Passing the previous voice makes this a restart, whereas PlayOneShot passes an empty one and
  // adds a sound.
  voice_ = mixer::Start(InstanceId(), *chunk, loop_, Level(), 1.0f, voice_);
  playingClip_ = clip_;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || !mixer::IsOpen()) return;
  Mix_Chunk* chunk = clip->Chunk(pitch_);
  if (!chunk) return;
  // There is no upper cap here, so 2 is passed on as 2, while negative values and NaN become 0.
  const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
  if (mixer::Start(InstanceId(), *chunk, false, Level(), scale, {}).channel < 0) return;
  // Pruning at each one-shot keeps the list from growing without end. It follows the start, so a
  // clip already listed now counts as sounding and is kept.
  ForgetFinishedOneShots();
  if (std::find(oneShotClips_.begin(), oneShotClips_.end(), clip) == oneShotClips_.end()) {
    oneShotClips_.push_back(clip);
  }
}

void AudioSource::Stop() {
  mixer::StopOwner(InstanceId());
  voice_ = {};
  playingClip_.reset();
  oneShotClips_.clear();
}

bool AudioSource::IsPlaying() const { return mixer::IsSounding(voice_); }

int AudioSource::VoiceCount() const { return mixer::SoundingCount(InstanceId()); }

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::ForgetFinishedOneShots() {
  // IsSounding covers the whole clip, so one that another source is playing stays held here too.
  std::erase_if(oneShotClips_, [](const auto& clip) { return !clip->IsSounding(); });
}

TUFT_FIELDS(AudioSource, Component) {
  fields.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume).Unit("fraction 0..1").Range(0, 1);
  fields.Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch).Range(-3, 3);
  fields.Property("loop", &AudioSource::Loop, &AudioSource::SetLoop);
  fields.Property("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake);
  fields.Property("mute", &AudioSource::Mute, &AudioSource::SetMute);
}

}  // namespace tuft
