/*
 * Keeps the child players in a list and in a map from type to player. The first lookup scans the
 * children and fills both; a rebuild replaces the children and the list, empties the map and marks
 * it stale, so the next lookup scans again.
 */
#include "audio/SoundManager.h"

#include "audio/AudioSourceListener.h"
#include "audio/Sound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tuft {

AudioSourceListener* SoundManager::GetAudioSourceListener(SoundType type) {
  if (!lookupBuilt_) {
    audioSourceListeners.clear();
    sourceListeners.clear();
    for (AudioSourceListener* listener :
         gameObject().GetComponentsInChildren<AudioSourceListener>(true)) {
      // The search covers this object too, but only players on objects below it count.
      if (&listener->gameObject() == &gameObject()) continue;
      sourceListeners.emplace_back(listener);
      // try_emplace keeps the first player of a type and ignores later ones.
      audioSourceListeners.try_emplace(listener->SoundType(), listener);
    }
    lookupBuilt_ = true;
  }
  auto found = audioSourceListeners.find(type);
  return found == audioSourceListeners.end() ? nullptr : found->second.Get();
}

void SoundManager::UpdateSourceListeners(std::shared_ptr<SoundSettings> soundSettings,
                                         const std::vector<Sound>& sounds) {
  for (AudioSourceListener* listener :
       gameObject().GetComponentsInChildren<AudioSourceListener>(true)) {
    if (&listener->gameObject() != &gameObject()) DestroyImmediate(listener);
  }
  sourceListeners.clear();
  audioSourceListeners.clear();
  lookupBuilt_ = false;
  // The pointers are copied first, because destroying a child while walking the child list would
  // change the list under the loop.
  std::vector<GameObject*> children;
  for (const auto& child : gameObject().Children()) children.push_back(child.get());
  for (GameObject* child : children) DestroyImmediate(child);
  for (const Sound& sound : sounds) {
    GameObject* child = GameObject::Create(SoundTypeName(sound.soundType), transform());
    // The source must come before the player, whose Awake looks for it on this object and does not
    // search again later.
    child->AddComponent<AudioSource>();
    auto* listener = child->AddComponent<AudioSourceListener>();
    listener->Initialize(soundSettings, sound.soundType);
    sourceListeners.emplace_back(listener);
  }
}

TUFT_FIELDS(SoundManager, Component) {
  fields.Field("sourceListeners", &SoundManager::sourceListeners);
}

}  // namespace tuft
