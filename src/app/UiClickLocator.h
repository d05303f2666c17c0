#pragma once
// Where a script's {"click": ...} presses on an interface object: the centre of its rectangle on
// screen, in window pixels with the origin at the top left (the interface itself counts y up from
// the bottom). Nothing for objects outside a canvas. GameApp adds it to ClickTargets.
#include <optional>

#include "engine/core/Math.h"

namespace tuft {

class GameObject;

std::optional<Vector2> LocateUiObject(const GameObject& object);

}  // namespace tuft
