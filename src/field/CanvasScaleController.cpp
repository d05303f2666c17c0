/*
 * Awake reads the camera's aspect and sets the scaler's match to 1 or 0 from it, and leaves the
 * scaler as it was when either reference is not set.
 */
#include "field/CanvasScaleController.h"

#include "engine/core/Fields.h"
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

TUFT_FIELDS(CanvasScaleController, Component) {
  fields.Field("scaler", &CanvasScaleController::scaler);
  fields.Field("mainCamera", &CanvasScaleController::mainCamera);
}

}  // namespace tuft
