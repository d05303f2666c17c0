#pragma once
// The pictures of the upgrade buttons, one recipe each, written to data/textures/upgrades/.
// Icons are drawn from shapes only (no randomness), so every run writes the same pixels.
#include <string>
#include <vector>

#include "Picture.h"

namespace tuft::picturegen {

inline constexpr int kIconSide = 96;
inline constexpr int kIconDrones = 22;

struct IconRecipe {
  std::string name;  // file <name>.png
  std::string purpose;
  Picture (*make)(int variant);
  int variant;  // the drone number for the drone icons
};

const std::vector<IconRecipe>& IconRecipes();

class IconCanvas;
// The crossed-out "AD" of the no-ads upgrade, scaled by `scale` about the middle of a
// kIconSide canvas; the options corner's no-ads button shows it too.
void PaintNoAdsSign(IconCanvas& canvas, float scale);

}  // namespace tuft::picturegen
