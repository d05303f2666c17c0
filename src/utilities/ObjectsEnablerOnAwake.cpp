#include "utilities/ObjectsEnablerOnAwake.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace tuft {

void ObjectsEnablerOnAwake::Awake() {
  // A copy: activating an object may wake components that edit this list.
  const std::vector<Ref<GameObject>> targets = objectsToEnableOnAwake;
  for (const Ref<GameObject>& target : targets) {
    if (GameObject* object = target.Get()) object->SetActive(true);
  }
}

TUFT_FIELDS(ObjectsEnablerOnAwake, Component) {
  fields.Field("objectsToEnableOnAwake", &ObjectsEnablerOnAwake::objectsToEnableOnAwake);
}

}  // namespace tuft
