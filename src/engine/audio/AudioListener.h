#pragma once
// The global output volume over every sound (0 silent, 1 full). It is kept while no device is
// open and applied when one opens; loops keep running while it is 0, only unheard.
namespace tuft {

class AudioListener {
 public:
  // Clamped to [0, 1].
  static void SetVolume(float volume);
  static float Volume();
};

}  // namespace tuft
