#pragma once
// The sound catalogue: one Sound entry per type and a master volume over all of them, shared by
// the sound controller and every player. The players live in the scene's SoundManager, which the
// catalogue finds, or creates as "SoundManager", on first use. The global sound and vibration
// switches are kept here too: they belong to the game, not to one catalogue.
#include <memory>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundType.h"
#include "engine/core/Object.h"

namespace tuft {

class AudioSourceListener;
class SoundManager;

class SoundSettings : public std::enable_shared_from_this<SoundSettings> {
 public:
  static constexpr const char* kIsSoundOnKey = "IsSoundOn";
  static constexpr const char* kIsVibrationOnKey = "IsVibrationOn";

  // Make catalogues with std::make_shared: players keep theirs alive.
  SoundSettings() = default;
  SoundSettings(const SoundSettings&) = delete;
  SoundSettings& operator=(const SoundSettings&) = delete;

  float masterVolume = 1.0f;
  std::vector<Sound> sounds;  // at most one per type

  // The catalogue's load hook, run once its entries are in place and the scene exists: with more
  // than one manager in the scene the first found is destroyed, then the manager's players are
  // rebuilt from `sounds`.
  void OnLoad();

  // The first entry of that type, or nullptr.
  const Sound* GetSound(SoundType type) const;
  // The type's player, or nullptr when the catalogue has no entry for it.
  AudioSourceListener* GetAudioSource(SoundType type);
  // The scene's manager: the remembered one while it lives, else the first in the loaded scenes,
  // else a new "SoundManager" whose players are built from this catalogue.
  SoundManager& GetSoundManager();

  // The stored switch: on unless "IsSoundOn" holds something other than 1.
  static bool IsSoundOn();
  // Stores 1 or 0 under "IsSoundOn" and sets the global output volume to 1 or 0; sounds keep
  // playing, only unheard.
  static void SetIsSoundOn(bool on);
  static bool IsVibrationOn();
  static void SetIsVibrationOn(bool on);

 private:
  Ref<SoundManager> soundManager;
};

}  // namespace tuft
