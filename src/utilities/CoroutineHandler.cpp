/*
 * Sets up its own object in Awake, so the name, flag and lifetime do not depend on who created it.
 */
#include "utilities/CoroutineHandler.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace tuft::Utilities {

void CoroutineHandler::Awake() {
  GameObject& object = gameObject();
  object.SetName("Coroutine Handler");
  object.SetFlags(HideFlags::HideInHierarchy);
  DontDestroyOnLoad(object);
}

TUFT_FIELDS(CoroutineHandler, Component) {}

}  // namespace tuft::Utilities
