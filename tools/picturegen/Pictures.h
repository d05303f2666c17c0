#pragma once
// The field pictures, one recipe each: the grass picture a stage's blades are coloured from and
// its counterpart, the colours of the bursts when those blades are cut. Each recipe paints both
// from its own seed, so every run writes the same pixels.
#include <string_view>
#include <vector>

#include "Picture.h"

namespace tuft::picturegen {

struct FieldPictures {
  Picture grass;
  Picture particles;
};

struct PictureRecipe {
  std::string_view name;  // files <name>.png and <name>_particles.png
  std::string_view purpose;
  FieldPictures (*make)(Rng& rng);
  std::uint64_t seed;
};

// One pixel a blade: the size of the stages' grid.
inline constexpr int kFieldWidth = 24;
inline constexpr int kFieldHeight = 40;

const std::vector<PictureRecipe>& Recipes();

}  // namespace tuft::picturegen
