#include "field/CanvasScaleController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

namespace tuft {

void CanvasScaleController::Awake() {
  CanvasScaler* target = scaler.Get();
  const Camera* camera = mainCamera.Get();
  if (!target || !camera) return;
  target->SetMatchWidthOrHeight(camera->Aspect() > kNarrowestMatchingHeight ? 1.0f : 0.0f);
}

void CanvasScaleController::RemapReferences(const CloneMap& map) {
  scaler = map.Map(scaler);
  mainCamera = map.Map(mainCamera);
}

}  // namespace tuft
