#pragma once
// How an adapter finds the component it colours: the one the designer linked, else the first of
// that type on its own object (remembered). A missing one is logged and the adapter does nothing.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace tuft::Utilities::AlphaAnimation {

template <class T, class Self>
T* FindDrawing(Self& self, Ref<T>& field, const char* adapter, const char* drawing) {
  if (T* linked = field.Get()) return linked;
  if (!self.HasOwner()) return nullptr;
  field = self.gameObject().template GetComponent<T>();
  if (T* found = field.Get()) return found;
  Log::Warning(std::string("[") + adapter + " - Color] No " + drawing + " on '" +
               self.gameObject().Path() + "': add one or link it; nothing is coloured.");
  return nullptr;
}

}  // namespace tuft::Utilities::AlphaAnimation
