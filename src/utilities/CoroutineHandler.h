#pragma once
// The hidden global host of tasks that must outlive every scene object (CoroutineUtils starts
// them here). It is never deactivated, so its tasks run until they end or are stopped.
#include "engine/core/Component.h"

namespace tuft::Utilities {

class CoroutineHandler : public Component {
  TUFT_COMPONENT(CoroutineHandler)

 public:
  CoroutineHandler() { UseFrameHooks(0); }

  // Names its object "Coroutine Handler", hides it from the object listing and moves it to the
  // scene that survives scene loads.
  void Awake() override;
};

}  // namespace tuft::Utilities
