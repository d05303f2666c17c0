/*
 * Turns each frame's pointer state into calls on the controls and handlers under it.
 * ProcessPointer first moves a running drag along, then repeats the hit test only if something it
 * depends on has changed, and passes the result to Press, Release, RouteWheel and SetHovered. The
 * press, hover and drag targets are kept as Refs and read again after callbacks, because a handler
 * may destroy the very object being served. Enabled systems queue up in a shared list whose front
 * one does the routing.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitTargets.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAutomation.h"

namespace tuft {
namespace {

// Kept in the order the systems were enabled. Current() takes the front, so a system that is
// disabled and enabled again goes behind the others.
std::vector<UiEventSystem*>& LiveSystems() {
  static std::vector<UiEventSystem*> systems;
  return systems;
}

// The nearest handler of kind T on the object or above it that takes input now.
template <class T, class Accepts>
Component* HandlerAbove(GameObject& object, Accepts accepts) {
  // Components of one object are tried in order before its parent. The result is a Component so
  // that dragTarget_ can hold it in a Ref; callers cast it back to the handler type.
  for (GameObject* o = &object; o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      auto* handler = dynamic_cast<T*>(component.get());
      if (handler && accepts(*handler)) return component.get();
    }
  }
  return nullptr;
}

}  // namespace

UiEventSystem* UiEventSystem::Current() {
  const auto& systems = LiveSystems();
  return systems.empty() ? nullptr : systems.front();
}

// Uses the layout as it stands, so the caller must have laid out the canvases.
std::vector<Graphic*> UiEventSystem::RaycastAsLaidOut(Vector2 screenPoint) {
  std::vector<Graphic*> result;
  HitTargets::Collect(screenPoint, result);
  return result;
}

std::vector<Graphic*> UiEventSystem::RaycastAll(Vector2 screenPoint) {
  Canvas::LayOutAll();
  return RaycastAsLaidOut(screenPoint);
}

Graphic* UiEventSystem::RaycastTopmost(Vector2 screenPoint) {
  std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

// A disabled control is passed over rather than ending the search, so an enabled one further up
// can still take the press.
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
  // The pointer hook and Update both lead here; without this check one press would be delivered
  // twice in a frame.
  if (frame == routedFrame_) return;
  routedFrame_ = frame;

  // Must come before the hit test and the HitTargets version read below, so that both reflect this
  // frame's layout.
  Canvas::LayOutAll();
  const Vector2 position = Input::PointerPosition();
  const bool down = Input::PointerDown();
  const bool up = Input::PointerUp();
  const bool held = Input::PointerHeld();
  const Vector2 wheel = Input::WheelDelta();
  const bool turned = wheel != Vector2{};
  // Before the pointer has shown itself its position means nothing: nothing is hovered.
  if (down || up || held || turned || position != lastPosition_) sawPointer_ = true;
  lastPosition_ = position;

  // A press that became a drag before this frame's hit test lets its control go first.
  if ((held || up) && !down) FollowDrag(position);

  // What lies under a pointer that stands still over an interface that did not change is what
  // lay there last frame.
  const std::uint64_t targets = HitTargets::Version();
  const bool retest = down || up || turned || !testedOnce_ || position != testedPosition_ ||
                      targets != testedTargets_ || sawPointer_ != testedSawPointer_;
  // Leaving here keeps overUi_ and the hovered control from the last test.
  if (!retest) return;
  testedOnce_ = true;
  testedPosition_ = position;
  testedSawPointer_ = sawPointer_;

  hits_.clear();
  // Until the pointer has been seen the list stays empty, which also clears overUi_ and the hover.
  if (sawPointer_) HitTargets::Collect(position, hits_);
  Graphic* hit = hits_.empty() ? nullptr : hits_.front();
  Selectable* under = hit ? SelectableFor(*hit) : nullptr;
  overUi_ = hit != nullptr;
  // Press, Release and EndDrag run handlers that may destroy these objects; the Refs are read
  // afresh before each later use.
  Ref<Selectable> underRef(under);
  Ref<Graphic> hitRef(hit);

  if (down && up && held) {
    // The earlier press ended and a new one began within the frame.
    EndDrag(position);
    Release(under);
    Press(hitRef.Get(), underRef.Get(), position);
  } else {
    // A tap that goes down and up within one frame, with held false, runs both branches in this
    // order and so still clicks.
    if (down) Press(hit, under, position);
    if (up) {
      EndDrag(position);
      Release(underRef.Get());
    }
  }
  if (turned && hitRef) RouteWheel(hitRef.Get(), wheel);
  SetHovered(underRef.Get());
  // The handlers may have changed the interface: that counts from the next frame on.
  testedTargets_ = HitTargets::Version();
}

// Asks AcceptsDrag each time, so a handler that stops accepting gets no further drag calls.
DragHandler* UiEventSystem::DragTarget() const {
  auto* handler = dynamic_cast<DragHandler*>(dragTarget_.Get());
  return handler && handler->AcceptsDrag() ? handler : nullptr;
}

void UiEventSystem::FollowDrag(Vector2 position) {
  DragHandler* handler = DragTarget();
  if (!handler) {
    dragging_ = false;
    return;
  }
  if (!dragging_) {
    // With the default threshold of 8, a move of (6, 4) is about 7.2 pixels and stays a press; (8,
    // 6) is 10 and starts the drag.
    if ((position - pressPosition_).Magnitude() <= dragThreshold) return;
    dragging_ = true;
    // Empties pressed_, so the Release at the end of the drag finds nothing to click.
    CancelPress();
    // Begins at the press point, not the current one, so the OnDrag below also covers the distance
    // spent reaching the threshold.
    handler->OnBeginDrag(pressPosition_);
    if (!(handler = DragTarget())) return;
  }
  handler->OnDrag(position);
}

void UiEventSystem::EndDrag(Vector2 position) {
  DragHandler* handler = dragging_ ? DragTarget() : nullptr;
  // The drag state is cleared before the callback, so OnEndDrag already sees Dragging() as false.
  // A press that never passed the threshold only loses its target.
  dragging_ = false;
  dragTarget_.Reset();
  if (handler) handler->OnEndDrag(position);
}

void UiEventSystem::CancelPress() {
  Selectable* pressed = pressed_.Get();
  pressed_.Reset();
  if (!pressed) return;
  Ref<Selectable> guard(pressed);
  pressed->OnPointerUp();
  if (guard) pressed->RefreshState();
}

void UiEventSystem::RouteWheel(Graphic* hit, Vector2 wheel) {
  Component* target = HandlerAbove<ScrollHandler>(
      hit->gameObject(), [](const ScrollHandler& h) { return h.AcceptsScroll(); });
  if (auto* handler = dynamic_cast<ScrollHandler*>(target)) handler->OnScroll(wheel);
}

void UiEventSystem::Press(Graphic* hit, Selectable* under, Vector2 position) {
  // A press off the interface still ends any earlier press whose release was never seen.
  EndDrag(position);
  pressPosition_ = position;
  if (hit) {
    dragTarget_ = HandlerAbove<DragHandler>(hit->gameObject(),
                                            [](const DragHandler& h) { return h.AcceptsDrag(); });
  }
  // pressed_ changes before the old control refreshes, so Pressed() already gives the new one.
  Ref<Selectable> previous = pressed_;
  pressed_ = hit ? under : nullptr;
  if (Selectable* old = previous.Get(); old && old != pressed_.Get()) old->RefreshState();
  if (!hit) return;
  // Set for any graphic hit, even one with no control on it or above it.
  Input::SetPressOverUi(true);
  if (under) {
    under->OnPointerDown();
    // OnPointerDown may have destroyed the control or ended the press, so pressed_ is read again.
    if (Selectable* still = pressed_.Get()) still->RefreshState();
  }
}

// Sends OnPointerUp wherever the pointer is, but OnPointerClick only if it is still over the
// pressed control. The guard stops the sequence if either callback destroys that control.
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
  // Runs after hovered_ is updated; the comparison avoids refreshing the same control twice.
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
  dragTarget_.Reset();
  dragging_ = false;
  // Lets the system route even in the frame it was enabled, and the next line forces its first hit
  // test.
  routedFrame_ = -1;
  testedOnce_ = false;
  LiveSystems().push_back(this);
  Engine::Current().SetPointerRouter(&uiPointerRouter);
  UiAutomation::Install();
}

void UiEventSystem::OnDisable() {
  auto& systems = LiveSystems();
  // Leaves the list before any callback runs, so Current() already names the next system.
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
  Selectable* pressed = pressed_.Get();
  Selectable* hovered = hovered_.Get();
  pressed_.Reset();
  hovered_.Reset();
  EndDrag(lastPosition_);
  if (pressed) pressed->RefreshState();
  if (hovered && hovered != pressed) hovered->RefreshState();
}

TUFT_FIELDS(UiEventSystem, Component) {
  // At 0, any movement at all turns a press into a drag.
  fields.Field("dragThreshold", &UiEventSystem::dragThreshold).Unit("pixels").Min(0);
}

}  // namespace tuft
