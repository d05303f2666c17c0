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
  counter->AddComponent<FrameCounterText>()->SetSettings(settings_.frameCounter);
}

}  // namespace tuft
