#pragma once
// An event asset: an object that lives outside every scene and carries one event, so that
// unrelated objects can meet through it. Subscribers run in subscription order; removing a
// callback removes its most recent subscription.
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tuft::Utilities {

class ScriptableEvent : public Object {
 public:
  using Object::Object;

  ::tuft::Event<> Event;

  void Invoke() const { Event.Invoke(); }
};

}  // namespace tuft::Utilities
