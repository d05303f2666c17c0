#pragma once
// One player of the sound catalogue: plays its type's entry on the audio source of its own object,
// once (restarting), as overlapping one-shots, or in a loop whose period is the entry's clip
// length. Volume and fixed pitch are taken from the entry when it initialises: once it has its
// catalogue and type, and again every time it is enabled. Disabling it ends its loop for good.
// A player whose object is inactive plays nothing.
#include <memory>
#include <optional>

#include "audio/Sound.h"
#include "audio/SoundType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "utilities/MultipleCoroutine.h"

namespace tuft {

class AudioClip;
class AudioSource;
class SoundSettings;

class AudioSourceListener : public Component {
  TUFT_COMPONENT(AudioSourceListener)
 public:
  AudioSourceListener() { UseFrameHooks(0); }
  // Catalogue and type only: a copy starts idle, with the source of its own object.
  AudioSourceListener(const AudioSourceListener& other);

  void Initialize(std::shared_ptr<SoundSettings> settings, ::tuft::SoundType type);

  void Play();
  void PlayOneShot();
  // Plays at once and again every audioClip length of game time until Stop or disabling. An entry
  // of one clip at a fixed pitch loops in the mixer without a gap; every audioClip length the
  // loop only checks that it still sounds.
  void PlayLoop();
  void Stop();

  ::tuft::SoundType SoundType() const { return soundType; }
  float Pitch() const;
  void SetPitch(float pitch);
  float Volume() const;
  void SetVolume(float volume);
  // The source it plays on (nullptr before it woke or when its object has none).
  AudioSource* Source() const;
  bool IsLooping() const { return loopPlaySoundRoutine.has_value(); }
  // Set when a loop was asked of a disabled entry.
  bool WasPlayingLoop() const { return wasPlayingLoop; }

  // Takes the object's audio source and switches its play-on-start off.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Init();
  bool CanPlay() const;
  std::shared_ptr<AudioClip> ChooseClip() const;
  bool LoopsInMixer() const;
  void LoopStep();
  void EndLoop();

  std::shared_ptr<SoundSettings> soundSettings;
  ::tuft::SoundType soundType = ::tuft::SoundType::WindowButtonClick;
  Ref<AudioSource> audioSource;
  std::optional<Sound> currentSound;
  std::optional<Utilities::MultipleCoroutine> loopPlaySoundRoutine;
  bool wasPlayingLoop = false;
};

}  // namespace tuft
