#pragma once
// Null tests that also see destroyed objects, whose memory may already be gone or reused.
#include <cstdint>

#include "engine/core/Object.h"

namespace tuft {

class ObjectUtils {
 public:
  // True when the handle is empty or its object has been destroyed.
  template <class T>
  static bool IsNull(const Ref<T>& object) {
    return !object;
  }
  // For a pointer kept with the id it had: true when it is null or no longer that live object.
  static bool IsNull(const Object* object, std::uint32_t instanceId) {
    return object == nullptr || Object::FindById(instanceId) != object;
  }
};

}  // namespace tuft
