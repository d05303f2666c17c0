#pragma once
// What a component implements, beside being a Component, to receive drags and wheel turns from
// the event system. The event system looks for a handler on the pressed graphic's object and its
// parents, the nearest first. Points are screen pixels with the origin at the bottom left.
//
// A press becomes a drag once the pointer has moved farther than the event system's drag
// threshold from where it went down: the control under the press then loses it (no click on
// release), OnBeginDrag gets the press point, OnDrag every later point until OnEndDrag.
#include "engine/core/Math.h"

namespace tuft {

class DragHandler {
 public:
  // Whether a drag may start or go on now (an active, enabled handler).
  virtual bool AcceptsDrag() const = 0;
  virtual void OnBeginDrag(Vector2 pressPoint) = 0;
  virtual void OnDrag(Vector2 point) = 0;
  virtual void OnEndDrag(Vector2 point) = 0;

 protected:
  ~DragHandler() = default;
};

class ScrollHandler {
 public:
  virtual bool AcceptsScroll() const = 0;
  // Wheel notches this frame: y > 0 turned away from the user, x > 0 to the right.
  virtual void OnScroll(Vector2 wheel) = 0;

 protected:
  ~ScrollHandler() = default;
};

}  // namespace tuft
