#pragma once
// Where an automated click on a UI object presses: the UI layer adds a locator that gives the
// screen point (window pixels, origin top left) of the objects it draws, typically the centre of
// a control's rectangle. A click is then a real press and release there, through Input, so it
// meets the same hit testing as a player's finger. Before locating, revealers may bring the
// object into view (a scroll view scrolls to it), so a click reaches what a player would scroll
// to first. Main thread only.
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace tuft {

class GameObject;

class ClickTargets {
 public:
  // Nothing when the object is not one the locator knows.
  using Locator = std::function<std::optional<Vector2>(const GameObject&)>;
  using Revealer = std::function<void(const GameObject&)>;
  using Token = int;  // never 0

  static Token Add(Locator locator);
  static Token AddRevealer(Revealer revealer);
  // Removes a locator or a revealer.
  static void Remove(Token token);
  // Runs every revealer on the object, then gives the answer of the first locator, in the order
  // they were added, that knows the object.
  static std::optional<Vector2> Locate(const GameObject& object);
};

}  // namespace tuft
