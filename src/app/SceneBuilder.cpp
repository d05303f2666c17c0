#include "app/SceneBuilder.h"

#include <string>

#include "app/FrameCounterText.h"
#include "app/SceneLookup.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace tuft {
namespace {
constexpr std::string_view kPart = "SceneBuilder - Configure";
}  // namespace

void SceneBuilder::Register(SceneManager& scenes) const {
  // The scene file fills the scene as it loads.
  scenes.RegisterScene(std::string(kGameScene), [](Scene&) {});
}

void SceneBuilder::Configure() const {
  if (auto* camera = SceneComponent<Camera>(kCameraName, kPart)) {
    camera->SetBackgroundColor(settings_.background);
  }
  // The object stays for scripts and tools that name it; only a debug run draws the counter.
  if (auto* counter = SceneComponent<FrameCounterText>(kFrameCounterName, kPart)) {
    counter->SetSettings(settings_.frameCounter);
    counter->SetEnabled(debugOverlay_);
  }
}

}  // namespace tuft
