#pragma once
// What automation sees of the interface: the listing of labelled and clickable objects for the
// dump's "ui" section, the screen point a scripted click presses, and clicks made in code.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace tuft {

class GameObject;
class Selectable;

struct UiObjectInfo {
  std::string path;  // scene path, "Root/Child"
  // The object's own label, or for a control without one the first label below it (its caption).
  std::string text;
  bool interactable = false;  // a control that a click would work on; false for plain labels
  // Active, on a live canvas, and at least partly inside the screen and every mask above it.
  bool visible = false;
  // Its rectangle as laid out, in window pixels from the top left (as script pointers count).
  Rect rect{};
  bool operator==(const UiObjectInfo&) const = default;
};

class UiAutomation {
 public:
  // Every object active in the loaded scenes that has an enabled text label or an enabled
  // control (button, toggle), in hierarchy order, the active scene first.
  static std::vector<UiObjectInfo> ListObjects();
  // The same as a JSON array of {"path", "text", "interactable", "visible"}.
  static nlohmann::json ListJson();

  // Whether the object shows on screen (UiObjectInfo::visible), as of a fresh layout.
  static bool IsVisible(const GameObject& object);
  // Scrolls every scroll view the object sits in, the innermost first, until it is in view.
  static void Reveal(const GameObject& object);

  // A click that takes effect at once, as a press and release over the control would: false (and
  // nothing happens) when the control is not interactable, enabled and on an active object.
  static bool Click(Selectable& control);
  // Clicks the first enabled control on the object or above it; false when there is none, the
  // object is inactive, or the control would not take the click.
  static bool ClickObject(GameObject& object);

  // Where a real press on the object lands: the centre of its rectangle in window pixels (origin
  // top left). Nothing for an object outside a live canvas, inactive, or centred off screen or
  // outside a mask above it.
  static std::optional<Vector2> ClickPoint(const GameObject& object);

  // Registers Reveal and ClickPoint with ClickTargets and ListJson as the dump's "ui" section,
  // once for the whole run (later calls do nothing). Every event system calls it when enabled.
  static void Install();
};

}  // namespace tuft
