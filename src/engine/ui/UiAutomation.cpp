#include "engine/ui/UiAutomation.h"

#include <nlohmann/json.hpp>

#include "engine/backend/ClickTargets.h"
#include "engine/backend/DumpSections.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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

const Text* CaptionBelow(const GameObject& object) {
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    if (const Text* text = EnabledText(*child)) return text;
    if (const Text* deeper = CaptionBelow(*child)) return deeper;
  }
  return nullptr;
}

void Collect(const GameObject& object, std::vector<UiObjectInfo>& out) {
  if (!object.ActiveSelf()) return;
  const Selectable* control = EnabledSelectable(object);
  const Text* label = EnabledText(object);
  if (control || label) {
    if (!label) label = CaptionBelow(object);
    out.push_back(UiObjectInfo{object.Path(), label ? label->GetText() : std::string(),
                               control && control->IsInteractable()});
  }
  for (const auto& child : object.Children()) Collect(*child, out);
}

}  // namespace

std::vector<UiObjectInfo> UiAutomation::ListObjects() {
  std::vector<UiObjectInfo> result;
  if (!Engine::HasCurrent()) return result;
  for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
    for (const auto& root : scene->Roots()) Collect(*root, result);
  }
  return result;
}

nlohmann::json UiAutomation::ListJson() {
  nlohmann::json list = nlohmann::json::array();
  for (const UiObjectInfo& info : ListObjects()) {
    list.push_back({{"path", info.path}, {"text", info.text}, {"interactable", info.interactable}});
  }
  return list;
}

bool UiAutomation::Click(Selectable& control) {
  if (!control.IsInteractable()) return false;
  control.OnPointerClick();
  return true;
}

bool UiAutomation::ClickObject(GameObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  for (GameObject* o = &object; o; o = o->Parent()) {
    if (Selectable* control = EnabledSelectable(*o)) return Click(*control);
  }
  return false;
}

std::optional<Vector2> UiAutomation::ClickPoint(const GameObject& object) {
  if (!Engine::HasCurrent() || object.IsTemplate() || !object.ActiveInHierarchy()) {
    return std::nullopt;
  }
  auto* rect = object.GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  if (!canvas || !canvas->IsActiveAndEnabled()) return std::nullopt;
  const Vector2 centre = rect->GetWorldRect().Center();
  const auto width = static_cast<float>(Screen::Width());
  const auto height = static_cast<float>(Screen::Height());
  if (centre.x < 0 || centre.x > width || centre.y < 0 || centre.y > height) return std::nullopt;
  return Vector2{centre.x, height - centre.y};
}

void UiAutomation::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ClickTargets::Add([](const GameObject& object) { return ClickPoint(object); });
  DumpSections::Add("ui", [] { return ListJson(); });
}

}  // namespace tuft
