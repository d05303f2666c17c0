#pragma once
// An event asset whose subscribers take two 32-bit integers (see ScriptableEvent).
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tuft::Utilities {

class ScriptableEventIntInt : public Object {
 public:
  using Object::Object;

  ::tuft::Event<std::int32_t, std::int32_t> Event;

  void Invoke(std::int32_t first, std::int32_t second) const { Event.Invoke(first, second); }
};

}  // namespace tuft::Utilities
