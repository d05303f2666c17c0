/*
 * Lists, reveals and clicks interface objects from code, without a pointer. Install hooks this
 * into the click targets and the "ui" dump section. The helpers read rectangles as of the last
 * layout, so the public queries lay out all canvases before using them. World rectangles have y
 * going up from the bottom of the screen, while the rectangles and points handed out have it going
 * down from the top.
 */
#include "engine/ui/UiAutomation.h"

#include <nlohmann/json.hpp>

#include "engine/backend/ClickTargets.h"
#include "engine/backend/DumpSections.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace tuft {
namespace {

Selectable* EnabledSelectable(const GameObject& object) {
  for (Selectable* s : object.GetComponents<Selectable>()) {
    if (s->Enabled()) return s;
  }
  return nullptr;
}

const Text* EnabledText(const GameObject& object) {
  for (Text* t : object.GetComponents<Text>()) {
    if (t->Enabled()) return t;
  }
  return nullptr;
}

// Searches depth first: a child's own text, then all below that child, and only then its next
// sibling. An inactive child is skipped with its whole subtree.
const Text* CaptionBelow(const GameObject& object) {
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    if (const Text* text = EnabledText(*child)) return text;
    if (const Text* deeper = CaptionBelow(*child)) return deeper;
  }
  return nullptr;
}

// The part of the screen the object may show in: the screen cut by the masks above it; nothing
// outside a live canvas.
std::optional<Rect> ShowingArea(const GameObject& object, const RectTransform*& rect) {
  // When an area is returned, rect is not null, and the callers dereference it on that ground. On
  // nullopt it may be null.
  rect = object.GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  if (!canvas || !canvas->IsActiveAndEnabled()) return std::nullopt;
  Rect area{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  if (const std::optional<Rect> clip = RectMask::ClipAbove(object)) {
    area = RectMask::Intersect(area, *clip);
  }
  return area;
}

// As of the last layout.
bool VisibleAsLaidOut(const GameObject& object) {
  if (object.IsTemplate() || !object.ActiveInHierarchy()) return false;
  const RectTransform* rect = nullptr;
  const std::optional<Rect> area = ShowingArea(object, rect);
  if (!area) return false;
  const Rect shown = RectMask::Intersect(*area, rect->WorldRectAsLaidOut());
  return shown.width > 0 && shown.height > 0;
}

Rect WindowRect(const GameObject& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return {};
  Rect area = rect->WorldRectAsLaidOut();
  // Turns the bottom edge into a top edge: on a screen 600 high, y 100 with height 50 becomes 450.
  area.y = static_cast<float>(Screen::Height()) - (area.y + area.height);
  return area;
}

void Collect(const GameObject& object, std::vector<UiObjectInfo>& out) {
  // An inactive object ends the walk for everything below it.
  if (!object.ActiveSelf()) return;
  const Selectable* control = EnabledSelectable(object);
  const Text* label = EnabledText(object);
  if (control || label) {
    // A control without a text of its own borrows the caption below it. That caption is still
    // listed as an entry of its own when the walk reaches it, never as interactable unless its
    // object also has a control.
    if (!label) label = CaptionBelow(object);
    out.push_back(UiObjectInfo{object.Path(), label ? label->GetText() : std::string(),
                               control && control->IsInteractable(), VisibleAsLaidOut(object),
                               WindowRect(object)});
  }
  for (const auto& child : object.Children()) Collect(*child, out);
}

}  // namespace

std::vector<UiObjectInfo> UiAutomation::ListObjects() {
  std::vector<UiObjectInfo> result;
  if (!Engine::HasCurrent()) return result;
  Canvas::LayOutAll();
  for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
    for (const auto& root : scene->Roots()) Collect(*root, result);
  }
  return result;
}

nlohmann::json UiAutomation::ListJson() {
  nlohmann::json list = nlohmann::json::array();
  for (const UiObjectInfo& info : ListObjects()) {
    list.push_back({{"path", info.path},
                    {"text", info.text},
                    {"interactable", info.interactable},
                    {"visible", info.visible},
                    {"rect", {info.rect.x, info.rect.y, info.rect.width, info.rect.height}}});
  }
  return list;
}

bool UiAutomation::IsVisible(const GameObject& object) {
  if (!Engine::HasCurrent()) return false;
  Canvas::LayOutAll();
  return VisibleAsLaidOut(object);
}

void UiAutomation::Reveal(const GameObject& object) {
  if (!Engine::HasCurrent() || object.IsTemplate() || !object.ActiveInHierarchy()) return;
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return;
  // Goes from the innermost scroll view outwards with the same target, so each outer view works
  // from where the inner ones have moved it.
  for (ScrollRect* scroll = ScrollRect::Enclosing(object); scroll;
       scroll = ScrollRect::Enclosing(scroll->gameObject())) {
    scroll->ScrollIntoView(*rect);
  }
}

bool UiAutomation::Click(Selectable& control) {
  if (!control.IsInteractable()) return false;
  // Calls the click handler directly: there is no hit test, and OnPointerDown and OnPointerUp are
  // not called.
  control.OnPointerClick();
  return true;
}

bool UiAutomation::ClickObject(GameObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  for (GameObject* o = &object; o; o = o->Parent()) {
    // The nearest enabled control decides the outcome. If it is not interactable the click fails,
    // and controls further up are not tried.
    if (Selectable* control = EnabledSelectable(*o)) return Click(*control);
  }
  return false;
}

std::optional<Vector2> UiAutomation::ClickPoint(const GameObject& object) {
  if (!Engine::HasCurrent() || object.IsTemplate() || !object.ActiveInHierarchy()) {
    return std::nullopt;
  }
  Canvas::LayOutAll();
  const RectTransform* rect = nullptr;
  const std::optional<Rect> area = ShowingArea(object, rect);
  if (!area) return std::nullopt;
  const Vector2 centre = rect->WorldRectAsLaidOut().Center();
  // The centre itself must show, so an object that is partly visible can have no click point
  // although IsVisible is true for it.
  if (area->width <= 0 || area->height <= 0 || !area->Contains(centre)) return std::nullopt;
  return Vector2{centre.x, static_cast<float>(Screen::Height()) - centre.y};
}

void UiAutomation::Install() {
  // Registers once per process, as a repeated call would add the same callbacks again. They hold
  // no engine and look up the current one each time they run.
  static bool installed = false;
  if (installed) return;
  installed = true;
  ClickTargets::AddRevealer([](const GameObject& object) { Reveal(object); });
  ClickTargets::Add([](const GameObject& object) { return ClickPoint(object); });
  DumpSections::Add("ui", [] { return ListJson(); });
}

}  // namespace tuft
