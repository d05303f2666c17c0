#pragma once
// The global level's bar as the designer lays it out at the top of the screen: the level caption,
// a track with a horizontally filled mask, the progress caption and the level-up button. Links
// every part into the controller, which must not have woken yet (its object still inactive).
namespace tuft {

class LevelController;
class Transform;

// Term of the button's caption: "level_up" (English "Level up").
void BuildLevelBar(Transform& canvas, LevelController& level);

}  // namespace tuft
