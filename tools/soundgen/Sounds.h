#pragma once
// The game's sounds, one recipe each: the file it becomes, what it is for, how it is made and
// how loud its peak is. Cut sounds sit near -12 dBFS so that many of them a second stay pleasant;
// loops and the softer sounds lower still.
#include <string_view>
#include <vector>

#include "Synth.h"

namespace tuft::soundgen {

struct SoundRecipe {
  std::string_view file;
  std::string_view purpose;
  Signal (*make)(Rng& rng);
  double peakDbfs;
  bool loop;
};

const std::vector<SoundRecipe>& Recipes();
// The finished signal: made from the recipe's own seed, edges faded (unless a loop), peak set.
Signal Render(const SoundRecipe& recipe);

}  // namespace tuft::soundgen
