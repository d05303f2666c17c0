#pragma once
// Where a script's {"click": ...} presses on an interface object: the centre of its rectangle on
// screen, in window pixels with the origin at the top left (the interface itself counts y up from
// the bottom). Nothing for objects outside a canvas. GameApp adds both locators to ClickTargets.
#include <optional>

#include "engine/core/Math.h"

namespace tuft {

class GameObject;

std::optional<Vector2> LocateUiObject(const GameObject& object);
// The same for an object in the field that a finger can touch (one with a collider): where the
// main camera shows its position. Nothing without a camera or for an object behind it.
std::optional<Vector2> LocateWorldObject(const GameObject& object);

}  // namespace tuft
