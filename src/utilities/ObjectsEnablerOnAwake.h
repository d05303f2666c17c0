#pragma once
// Activates designer-chosen objects when it wakes, in list order; empty entries are skipped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class GameObject;

class ObjectsEnablerOnAwake : public Component {
  TUFT_COMPONENT(ObjectsEnablerOnAwake)
 public:
  ObjectsEnablerOnAwake() { UseFrameHooks(0); }

  std::vector<Ref<GameObject>> objectsToEnableOnAwake;

  void Awake() override;
};

}  // namespace tuft
