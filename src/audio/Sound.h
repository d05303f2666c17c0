#pragma once
// One entry of the sound catalogue: designer data for one SoundType. Volume and fixed pitch reach
// the type's player when it initialises; clip, random pitch and delay are read at every play.
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundType.h"

namespace tuft {

class AudioClip;

struct PitchRange {
  float min = 1.0f;
  float max = 1.0f;
};

struct Sound {
  bool isSoundEnabled = false;  // a disabled entry never plays
  std::shared_ptr<AudioClip> audioClip;
  std::vector<std::shared_ptr<AudioClip>> audioClipsList;
  bool useRandomAudioClipsRange = false;  // a random clip of audioClipsList for every play
  float soundVolume = 0.0f;               // times the catalogue's masterVolume
  float pitch = 1.0f;
  PitchRange pitchRange;
  bool usePitchRange = false;  // a uniform random pitch in pitchRange for every play
  bool hasDelay = false;
  float delay = 0.0f;  // seconds of game time before each play starts
  SoundType soundType = SoundType::WindowButtonClick;

  // The entry's label in designer listings and data messages: "Cut Grass Finger".
  std::string DisplayName() const;
};

}  // namespace tuft
