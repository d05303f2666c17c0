#pragma once
// The buttons of the options corner (the gear and the four choices it unfolds), written to
// data/textures/options/. Each is a whole button: a rounded tile with its sign on it, so that the
// sound switch can lay its "on" picture exactly over its "off" one.
#include <string>
#include <vector>

#include "Picture.h"

namespace tuft::picturegen {

inline constexpr int kOptionSide = 96;

struct OptionRecipe {
  std::string name;  // file <name>.png
  std::string purpose;
  Picture (*make)();
};

const std::vector<OptionRecipe>& OptionRecipes();

}  // namespace tuft::picturegen
