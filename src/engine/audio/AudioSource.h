#pragma once
// A player on a scene object: a clip with volume, pitch, loop and mute. Play() owns one voice that
// a new Play() restarts; PlayOneShot() adds voices that overlap it and each other. Volume and mute
// changes reach the sounds already playing; pitch and loop apply from the next play (the pitch is
// a resampled copy of the clip). Playing does nothing while no audio device is open.
// Hooks: OnEnable plays when playOnAwake is set; OnDisable and destruction stop every voice.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerChannels.h"
#include "engine/core/Component.h"

namespace tuft {

class AudioSource final : public Component {
  TUFT_COMPONENT(AudioSource)
 public:
  AudioSource() { UseFrameHooks(0); }
  // The settings only: a copy starts silent.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // A sound already playing goes on to its end.
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to [-3, 3]; negative plays backwards, 0 plays nothing
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts the clip from its beginning, cutting this source's previous Play() short.
  void Play();
  // Plays `clip` once at Volume() × volumeScale (capped at full) with the current pitch, over
  // whatever else plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  // Ends Play() and every one-shot of this source.
  void Stop();
  // True while the sound of Play() is sounding (one-shots do not count).
  bool IsPlaying() const;
  // Sounds of this source still playing: Play()'s and the one-shots.
  int VoiceCount() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float Level() const { return mute_ ? 0.0f : volume_; }
  void ForgetFinishedOneShots();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool mute_ = false;
  mixer::Voice voice_;
  // Clips that are still sounding stay alive here even when their owner lets go of them.
  std::shared_ptr<AudioClip> playingClip_;
  std::vector<std::shared_ptr<AudioClip>> oneShotClips_;
};

}  // namespace tuft
