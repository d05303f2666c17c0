#pragma once
// The game's one way to sound: play a type once, loop it, stop it. It drops a limited type's plays
// that come sooner than the type's repeat interval after the last accepted one (game time), and
// while soundMute is set it plays, loops and stops nothing. The players themselves belong to the
// catalogue's sound manager. A scene singleton: Instance() is the first controller that woke.
#include <map>
#include <memory>
#include <vector>

#include "audio/SoundType.h"
#include "utilities/patterns/MonoSingleton.h"

namespace tuft {

class AudioSourceListener;
class SoundSettings;

class SoundsController : public Utilities::Patterns::MonoSingleton<SoundsController> {
  TUFT_COMPONENT(SoundsController)
 public:
  struct SoundSetting {
    SoundType type = SoundType::WindowButtonClick;
    float delta = 0.0f;  // seconds of game time; 0 or less: no limit
  };

  SoundsController() { UseFrameHooks(0); }

  // Designer fields, set before the controller wakes.
  bool soundMute = false;
  std::vector<SoundSetting> sounds;  // one per type
  std::shared_ptr<SoundSettings> soundSettings;
  bool soundsLoggingEnabled = false;  // logs "Playing sound: " and the type for every Play

  // Registers the singleton, then starts every limited type's clock at game time 0.
  void Awake() override;

  void Play(SoundType type);
  void PlayLoop(SoundType type);
  void StopPlay(SoundType type);

  // Game time of the last accepted play of each limited type.
  const std::map<SoundType, double>& MinRepeatDelays() const { return minRepeatDelays; }

 private:
  // The type's player; nullptr with the warning that names the type.
  AudioSourceListener* FindPlayer(SoundType type) const;
  float RepeatInterval(SoundType type) const;

  std::map<SoundType, double> minRepeatDelays;
};

}  // namespace tuft
