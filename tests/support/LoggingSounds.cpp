#include "support/LoggingSounds.h"

#include "engine/core/GameObject.h"

namespace tuft::testing {

SoundsController* CreateLoggingSounds(const char* objectName, bool muted) {
  // Set up while inactive, so the controller wakes with the settings.
  GameObject* object = GameObject::Create(objectName);
  object->SetActive(false);
  auto* sounds = object->AddComponent<SoundsController>();
  sounds->soundMute = muted;
  sounds->soundsLoggingEnabled = true;
  object->SetActive(true);
  return sounds;
}

}  // namespace tuft::testing
