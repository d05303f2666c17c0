#include "audio/AudioSourceListener.h"

#include "audio/SoundSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "utilities/CoroutineUtils.h"
#include "utilities/ListUtils.h"

namespace tuft {

using Utilities::CoroutineUtils;

AudioSourceListener::AudioSourceListener(const AudioSourceListener& other)
    : Component(other), soundSettings(other.soundSettings), soundType(other.soundType) {
  UseFrameHooks(0);
}

void AudioSourceListener::Initialize(std::shared_ptr<SoundSettings> settings,
                                     ::tuft::SoundType type) {
  soundSettings = std::move(settings);
  soundType = type;
  Init();
}

void AudioSourceListener::Awake() {
  audioSource = GetComponent<AudioSource>();
  if (AudioSource* source = audioSource.Get()) source->SetPlayOnAwake(false);
}

void AudioSourceListener::OnEnable() { Init(); }

void AudioSourceListener::OnDisable() { EndLoop(); }

void AudioSourceListener::Init() {
  if (!soundSettings) return;
  const Sound* sound = soundSettings->GetSound(soundType);
  if (!sound) {
    currentSound.reset();
    return;
  }
  currentSound = *sound;
  AudioSource* source = audioSource.Get();
  if (!source) return;
  if (!sound->usePitchRange) source->SetPitch(sound->pitch);
  source->SetVolume(sound->soundVolume * soundSettings->masterVolume);
}

bool AudioSourceListener::CanPlay() const {
  return currentSound && currentSound->isSoundEnabled && audioSource &&
         gameObject().ActiveInHierarchy();
}

// Random clips come from the list, and an empty list gives no clip: that play is silent.
std::shared_ptr<AudioClip> AudioSourceListener::ChooseClip() const {
  if (!currentSound->useRandomAudioClipsRange) return currentSound->audioClip;
  if (currentSound->audioClipsList.empty()) return nullptr;
  return ListUtils::Random(currentSound->audioClipsList);
}

void AudioSourceListener::Play() {
  if (!CanPlay()) return;
  AudioSource& source = *audioSource;
  if (currentSound->usePitchRange) {
    source.SetPitch(Random::Shared().Range(currentSound->pitchRange.min, currentSound->pitchRange.max));
  }
  source.SetClip(ChooseClip());
  if (!currentSound->hasDelay) {
    source.Play();
    return;
  }
  // Hosted here, so the delayed start ends with this player.
  StartCoroutine(CoroutineUtils::Delay(currentSound->delay, [this] {
    if (AudioSource* delayed = audioSource.Get()) delayed->Play();
  }));
}

void AudioSourceListener::PlayOneShot() {
  if (!CanPlay()) return;
  auto start = [this] {
    AudioSource* source = audioSource.Get();
    if (source && currentSound) source->PlayOneShot(ChooseClip());
  };
  if (currentSound->hasDelay) {
    StartCoroutine(CoroutineUtils::Delay(currentSound->delay, start));
  } else {
    start();
  }
}

void AudioSourceListener::PlayLoop() {
  if (!currentSound || !currentSound->isSoundEnabled) {
    wasPlayingLoop = true;
    return;
  }
  if (!CanPlay()) return;
  EndLoop();
  loopPlaySoundRoutine.emplace(*this);
  // The period is the entry's single clip, also when the plays pick random clips.
  loopPlaySoundRoutine->Add([this]() -> std::optional<Routine> {
    LoopStep();
    const float period =
        currentSound && currentSound->audioClip ? currentSound->audioClip->Length() : 0.0f;
    return CoroutineUtils::Delay(period);
  });
  loopPlaySoundRoutine->StartCoroutines(true);
}

// One clip at one pitch repeats in the mixer, sample after sample: restarting it from a task would
// start the next pass only at the first frame after the last one ended, a gap of up to a frame
// (longer on a slow frame) that clicks at every seam. The task then only starts the sound again
// when something else ended it. A clip or pitch drawn anew for every pass still needs a restart.
bool AudioSourceListener::LoopsInMixer() const {
  return currentSound && !currentSound->useRandomAudioClipsRange && !currentSound->usePitchRange;
}

void AudioSourceListener::LoopStep() {
  AudioSource* source = audioSource.Get();
  if (!source || !LoopsInMixer()) {
    Play();
    return;
  }
  if (source->Loop() && source->IsPlaying()) return;
  source->SetLoop(true);
  Play();
}

void AudioSourceListener::Stop() {
  EndLoop();
  if (AudioSource* source = audioSource.Get()) source->Stop();
}

// A sound that the mixer loops would otherwise go on for ever once its task is gone.
void AudioSourceListener::EndLoop() {
  if (!loopPlaySoundRoutine) return;
  loopPlaySoundRoutine->Dispose();
  loopPlaySoundRoutine.reset();
  AudioSource* source = audioSource.Get();
  if (source && source->Loop()) {
    source->SetLoop(false);
    source->Stop();
  }
}

AudioSource* AudioSourceListener::Source() const { return audioSource.Get(); }

float AudioSourceListener::Pitch() const {
  const AudioSource* source = audioSource.Get();
  return source ? source->Pitch() : 1.0f;
}

void AudioSourceListener::SetPitch(float pitch) {
  if (AudioSource* source = audioSource.Get()) source->SetPitch(pitch);
}

float AudioSourceListener::Volume() const {
  const AudioSource* source = audioSource.Get();
  return source ? source->Volume() : 0.0f;
}

void AudioSourceListener::SetVolume(float volume) {
  if (AudioSource* source = audioSource.Get()) source->SetVolume(volume);
}

TUFT_FIELDS(AudioSourceListener, Component) {
  fields.Field("audioSource", &AudioSourceListener::audioSource);
}

}  // namespace tuft
