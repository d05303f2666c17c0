/*
 * Links the catalogue's entries to a SoundManager in the scene and keeps the sound and vibration
 * switches in PlayerPrefs. OnLoad rebuilds an existing manager's players from the entries or has a
 * new manager made; later requests go through the remembered reference.
 */
#include "audio/SoundSettings.h"

#include "audio/SoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"

namespace tuft {

void SoundSettings::OnLoad() {
  std::vector<SoundManager*> managers = FindObjectsOfType<SoundManager>();
  // With two managers in the scene, the first one found is destroyed and the other is rebuilt
  // below.
  if (managers.size() > 1) {
    DestroyImmediate(&managers.front()->gameObject());
    managers.erase(managers.begin());
  }
  if (managers.empty()) {
    soundManager.Reset();
    GetSoundManager();  // a new manager is built from this catalogue
    return;
  }
  soundManager = managers.front();
  managers.front()->UpdateSourceListeners(shared_from_this(), sounds);
}

const Sound* SoundSettings::GetSound(SoundType type) const {
  for (const Sound& sound : sounds) {
    if (sound.soundType == type) return &sound;
  }
  return nullptr;
}

AudioSourceListener* SoundSettings::GetAudioSource(SoundType type) {
  return GetSoundManager().GetAudioSourceListener(type);
}

SoundManager& SoundSettings::GetSoundManager() {
  if (SoundManager* remembered = soundManager.Get()) return *remembered;
  // A manager found by this search keeps the players it has; only one created here is filled.
  if (SoundManager* found = FindObjectOfType<SoundManager>()) {
    soundManager = found;
    return *found;
  }
  auto* created = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  soundManager = created;
  // shared_from_this needs this object to be owned by a shared_ptr already; otherwise it throws.
  created->UpdateSourceListeners(shared_from_this(), sounds);
  return *created;
}

// A key that was never stored reads as 1, so sound starts switched on.
bool SoundSettings::IsSoundOn() { return PlayerPrefs::GetInt(kIsSoundOnKey, 1) == 1; }

void SoundSettings::SetIsSoundOn(bool on) {
  PlayerPrefs::SetInt(kIsSoundOnKey, on ? 1 : 0);
  AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

bool SoundSettings::IsVibrationOn() { return PlayerPrefs::GetInt(kIsVibrationOnKey, 1) == 1; }

void SoundSettings::SetIsVibrationOn(bool on) { PlayerPrefs::SetInt(kIsVibrationOnKey, on ? 1 : 0); }

}  // namespace tuft
