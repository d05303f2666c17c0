#pragma once
// The global level's bar is the designer's (data/scenes/game.json: the level caption, a track with
// a horizontally filled mask, the progress caption and the level-up button); what stays here is
// the level-up button's breathing, which has no data form yet.
#include <memory>

namespace tuft {

class AnimatorController;

// Parameter "Active" (bool): the button breathes while it is set and rests otherwise.
std::shared_ptr<AnimatorController> LevelUpButtonAnimation();

}  // namespace tuft
