#include "app/SceneBuilder.h"

#include <string>

#include "app/FrameCounterText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace tuft {

void SceneBuilder::Register(SceneManager& scenes) const {
  scenes.RegisterScene(std::string(kGameScene), [this](Scene& scene) { Build(scene); });
}

void SceneBuilder::Build(Scene& scene) const {
  GameObject* cameraObject = GameObject::Create("Main Camera", &scene);
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>()->SetBackgroundColor(settings_.background);

  GameObject* counter = GameObject::Create("Frame Counter", &scene);
  // The object stays for scripts and tools that name it; only a debug run draws the counter.
  auto* text = counter->AddComponent<FrameCounterText>();
  text->SetSettings(settings_.frameCounter);
  text->SetEnabled(debugOverlay_);
}

}  // namespace tuft
