#pragma once
// Routes the primary pointer to the interface once a frame: hit testing over every live root
// canvas, topmost first (a higher sorting order first, then the canvas enabled later; inside a
// canvas, later in hierarchy order first, children above their parent), through the graphics that
// are raycast targets (the list HitTargets keeps). The test runs only in frames where the pointer
// moved, pressed, released or turned the wheel, or the targets or the layout changed; an idle
// interface costs nothing. A press that lands on any such graphic is taken by the interface
// (Input::SetPressOverUi), so the field ignores it; the press goes to the first enabled control
// on the graphic's object or above it. Releasing over the same control clicks it. Below an
// enabled RectMask only graphics inside the mask's box are hit.
//
// A press on a graphic with a DragHandler on its object or above becomes a drag once the pointer
// has moved more than dragThreshold pixels from where it went down: the pressed control is let
// go without a click and the handler follows the pointer until release. Wheel turns go to the
// nearest ScrollHandler above the graphic under the pointer (see PointerHandlers.h).
//
// The frame loop's pointer hook runs ProcessPointer right after input; the component's Update
// runs it too, and whichever comes first in a frame does the work. Only the first live event
// system routes; a canvas that starts without one creates it. Hit testing works without a window.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tuft {

class DragHandler;
class Graphic;
class Selectable;

class UiEventSystem final : public Component {
  TUFT_COMPONENT(UiEventSystem)
 public:
  UiEventSystem() { UseFrameHooks(kUpdate); }

  // Screen pixels the pointer may move from its press point before the press becomes a drag.
  float dragThreshold = 8;

  // The live event system that routes the pointer, or nullptr.
  static UiEventSystem* Current();

  // Lays the canvases out and delivers this frame's press, release and hover; once a frame.
  void ProcessPointer();

  // Raycast targets under a screen point (pixels, origin bottom left), topmost first; the
  // canvases are laid out first.
  static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
  static Graphic* RaycastTopmost(Vector2 screenPoint);
  // The first enabled control on the graphic's object or one of its parents, or nullptr.
  static Selectable* SelectableFor(const Graphic& graphic);

  // The control the current press went down on, while the press lasts.
  Selectable* Pressed() const;
  // The control under the pointer as of the last routed frame.
  Selectable* Hovered() const;
  // Whether the pointer was over a raycast target in the last routed frame.
  bool PointerOverUi() const { return overUi_; }
  // Whether the current press is a drag.
  bool Dragging() const { return dragging_; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Graphic*> RaycastAsLaidOut(Vector2 screenPoint);
  void Press(Graphic* hit, Selectable* under, Vector2 position);
  void Release(Selectable* under);
  void SetHovered(Selectable* under);
  DragHandler* DragTarget() const;
  // Starts the drag once the pointer has gone past the threshold, and moves it along.
  void FollowDrag(Vector2 position);
  void EndDrag(Vector2 position);
  void CancelPress();
  static void RouteWheel(Graphic* hit, Vector2 wheel);

  Ref<Selectable> pressed_;
  Ref<Selectable> hovered_;
  Ref<Component> dragTarget_;  // the press's drag handler, dragging or not yet
  Vector2 pressPosition_{};
  bool dragging_ = false;
  Vector2 lastPosition_{};
  long long routedFrame_ = -1;
  bool sawPointer_ = false;
  bool overUi_ = false;
  // What the last hit test saw: it runs again only when one of them changed, or on a press,
  // release or wheel turn.
  bool testedOnce_ = false;
  Vector2 testedPosition_{};
  std::uint64_t testedTargets_ = 0;
  bool testedSawPointer_ = false;
  std::vector<Graphic*> hits_;  // kept for its capacity
};

}  // namespace tuft
