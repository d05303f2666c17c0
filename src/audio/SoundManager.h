#pragma once
// Owns the catalogue's players as its children, one child object per entry named after the
// entry's type, and finds the player of a type.
#include <map>
#include <memory>
#include <vector>

#include "audio/SoundType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class AudioSourceListener;
class SoundSettings;
struct Sound;

class SoundManager : public Component {
  TUFT_COMPONENT(SoundManager)
 public:
  SoundManager() { UseFrameHooks(0); }
  // A copy finds its players among its own children on first lookup.
  SoundManager(const SoundManager& other) : Component(other) { UseFrameHooks(0); }

  // The player of that type among the children (first one wins), or nullptr. The table is built
  // on the first lookup after a rebuild.
  AudioSourceListener* GetAudioSourceListener(SoundType type);
  // Destroys every player and every child at once, then makes one child with a player for each
  // entry, in list order, and initialises it with `soundSettings`.
  void UpdateSourceListeners(std::shared_ptr<SoundSettings> soundSettings,
                             const std::vector<Sound>& sounds);

  std::vector<Ref<AudioSourceListener>> sourceListeners;

 private:
  std::map<SoundType, Ref<AudioSourceListener>> audioSourceListeners;
  bool lookupBuilt_ = false;
};

}  // namespace tuft
