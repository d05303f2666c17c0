#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAutomation.h"

namespace tuft {
namespace {

std::vector<UiEventSystem*>& LiveSystems() {
  static std::vector<UiEventSystem*> systems;
  return systems;
}

// Hits in drawing order: the last one is the topmost.
void CollectHits(GameObject& object, Vector2 point, std::vector<Graphic*>& out) {
  if (!object.ActiveSelf()) return;
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->RaycastTarget() && graphic->IsActiveAndEnabled() &&
        graphic->Raycast(point)) {
      out.push_back(graphic);
    }
  }
  for (const auto& child : object.Children()) CollectHits(*child, point, out);
}

}  // namespace

UiEventSystem* UiEventSystem::Current() {
  const auto& systems = LiveSystems();
  return systems.empty() ? nullptr : systems.front();
}

std::vector<Graphic*> UiEventSystem::RaycastAsLaidOut(Vector2 screenPoint) {
  std::vector<Graphic*> result;
  std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<Graphic*> hits;
    CollectHits((*it)->gameObject(), screenPoint, hits);
    result.insert(result.end(), hits.rbegin(), hits.rend());
  }
  return result;
}

std::vector<Graphic*> UiEventSystem::RaycastAll(Vector2 screenPoint) {
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) canvas->LayOut();
  return RaycastAsLaidOut(screenPoint);
}

Graphic* UiEventSystem::RaycastTopmost(Vector2 screenPoint) {
  std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

Selectable* UiEventSystem::SelectableFor(const Graphic& graphic) {
  for (GameObject* o = &graphic.gameObject(); o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      auto* selectable = dynamic_cast<Selectable*>(component.get());
      if (selectable && selectable->IsActiveAndEnabled()) return selectable;
    }
  }
  return nullptr;
}

Selectable* UiEventSystem::Pressed() const { return pressed_.Get(); }
Selectable* UiEventSystem::Hovered() const { return hovered_.Get(); }

void UiEventSystem::ProcessPointer() {
  if (Current() != this) return;
  const long long frame = Time::FrameCount();
  if (frame == routedFrame_) return;
  routedFrame_ = frame;

  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) canvas->LayOut();
  const Vector2 position = Input::PointerPosition();
  const bool down = Input::PointerDown();
  const bool up = Input::PointerUp();
  const bool held = Input::PointerHeld();
  // Before the pointer has shown itself its position means nothing: nothing is hovered.
  if (down || up || held || position != lastPosition_) sawPointer_ = true;
  lastPosition_ = position;

  std::vector<Graphic*> hits = sawPointer_ ? RaycastAsLaidOut(position) : std::vector<Graphic*>{};
  Graphic* hit = hits.empty() ? nullptr : hits.front();
  Selectable* under = hit ? SelectableFor(*hit) : nullptr;
  overUi_ = hit != nullptr;
  Ref<Selectable> underRef(under);

  if (down && up && held) {
    // The earlier press ended and a new one began within the frame.
    Release(under);
    Press(hit, underRef.Get());
  } else {
    if (down) Press(hit, under);
    if (up) Release(underRef.Get());
  }
  SetHovered(underRef.Get());
}

void UiEventSystem::Press(Graphic* hit, Selectable* under) {
  // A press off the interface still ends any earlier press whose release was never seen.
  Ref<Selectable> previous = pressed_;
  pressed_ = hit ? under : nullptr;
  if (Selectable* old = previous.Get(); old && old != pressed_.Get()) old->RefreshState();
  if (!hit) return;
  Input::SetPressOverUi(true);
  if (under) {
    under->OnPointerDown();
    if (Selectable* still = pressed_.Get()) still->RefreshState();
  }
}

void UiEventSystem::Release(Selectable* under) {
  Selectable* pressed = pressed_.Get();
  pressed_.Reset();
  if (!pressed) return;
  Ref<Selectable> guard(pressed);
  pressed->OnPointerUp();
  if (guard && pressed == under) pressed->OnPointerClick();
  if (guard) pressed->RefreshState();
}

void UiEventSystem::SetHovered(Selectable* under) {
  Selectable* previous = hovered_.Get();
  hovered_ = under;
  if (previous && previous != under) previous->RefreshState();
  if (under) under->RefreshState();
}

namespace {
// Lives for the whole run, so the engine never holds a dangling router.
class UiPointerRouter final : public PointerRouter {
 public:
  void RoutePointer() override {
    if (UiEventSystem* system = UiEventSystem::Current()) system->ProcessPointer();
  }
};
UiPointerRouter uiPointerRouter;
}  // namespace

void UiEventSystem::Update() { ProcessPointer(); }

void UiEventSystem::OnEnable() {
  // A copy or a re-enabled system starts with no press under way.
  pressed_.Reset();
  hovered_.Reset();
  routedFrame_ = -1;
  LiveSystems().push_back(this);
  Engine::Current().SetPointerRouter(&uiPointerRouter);
  UiAutomation::Install();
}

void UiEventSystem::OnDisable() {
  auto& systems = LiveSystems();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
  Selectable* pressed = pressed_.Get();
  Selectable* hovered = hovered_.Get();
  pressed_.Reset();
  hovered_.Reset();
  if (pressed) pressed->RefreshState();
  if (hovered && hovered != pressed) hovered->RefreshState();
}

}  // namespace tuft
