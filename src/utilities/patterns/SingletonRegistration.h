#pragma once
// The registration step shared by the scene singletons: the first object of a type registers
// itself, every later one destroys its whole scene object.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tuft::Utilities::Patterns::detail {

// True when `self` is (now) the registered object. A duplicate's scene object is destroyed at the
// end of the frame and nothing is logged; `surviveLoads` moves a newly registered object into the
// scene that outlives scene loads.
template <class T>
bool RegisterSingleton(Ref<T>& instance, T& self, bool surviveLoads) {
  T* registered = instance.Get();
  if (registered == &self) return true;
  if (registered) {
    Destroy(&self.gameObject());
    return false;
  }
  instance = Ref<T>(&self);
  if (surviveLoads) DontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace tuft::Utilities::Patterns::detail
