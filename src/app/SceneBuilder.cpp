#include "app/SceneBuilder.h"

#include <string>

#include "app/FrameCounterText.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace tuft {
namespace {

template <class T>
T* SceneComponent(const char* objectName) {
  GameObject* object = FindGameObject(objectName);
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) {
    Log::Error(std::string("[SceneBuilder - Configure] No \"") + objectName + "\" with a " +
               std::string(T::kTypeName) + " in the scene: data/scenes/game.json must hold it.");
  }
  return component;
}

}  // namespace

void SceneBuilder::Register(SceneManager& scenes) const {
  // The scene file fills the scene as it loads.
  scenes.RegisterScene(std::string(kGameScene), [](Scene&) {});
}

void SceneBuilder::Configure() const {
  if (auto* camera = SceneComponent<Camera>(kCameraName)) {
    camera->SetBackgroundColor(settings_.background);
  }
  // The object stays for scripts and tools that name it; only a debug run draws the counter.
  if (auto* counter = SceneComponent<FrameCounterText>(kFrameCounterName)) {
    counter->SetSettings(settings_.frameCounter);
    counter->SetEnabled(debugOverlay_);
  }
}

}  // namespace tuft
