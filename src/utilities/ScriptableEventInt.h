#pragma once
// An event asset whose subscribers take one 32-bit integer (see ScriptableEvent).
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tuft::Utilities {

class ScriptableEventInt : public Object {
 public:
  using Object::Object;

  ::tuft::Event<std::int32_t> Event;

  void Invoke(std::int32_t value) const { Event.Invoke(value); }
};

}  // namespace tuft::Utilities
