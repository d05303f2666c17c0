#include "app/FieldCameraFit.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace tuft {

void FieldCameraFit::LateUpdate() {
  if (Screen::Width() != fittedWidth_ || Screen::Height() != fittedHeight_) Fit();
}

void FieldCameraFit::SetScreenShares(float top, float bottom) {
  // The field keeps at least a tenth of the screen, whatever the layout asks for.
  constexpr float kMinFree = 0.1f;
  top = std::clamp(top, 0.0f, 1 - kMinFree);
  bottom = std::clamp(bottom, 0.0f, 1 - kMinFree - top);
  topShare_ = top;
  bottomShare_ = bottom;
  Fit();
}

void FieldCameraFit::Fit() {
  fittedWidth_ = Screen::Width();
  fittedHeight_ = Screen::Height();
  Camera* camera = GetComponent<Camera>();
  if (!camera || fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
  const float aspect = static_cast<float>(fittedWidth_) / static_cast<float>(fittedHeight_);
  const float band = 1 - topShare_ - bottomShare_;
  // The orthographic size is half the screen's height in world units.
  const float size = std::max((halfExtents.y + margin) / band, (halfExtents.x + margin) / aspect);
  camera->SetOrthographicSize(size);
  // World z runs up the screen: moving the camera down lifts the arena into the band's middle.
  const float bandMiddle = bottomShare_ + band / 2;
  const Vector3 p = transform().Position();
  transform().SetPosition({0, p.y, -(bandMiddle - 0.5f) * 2 * size});
}

TUFT_FIELDS(FieldCameraFit, Component) {
  fields.Field("halfExtents", &FieldCameraFit::halfExtents).Unit("world units along x and z");
  fields.Field("margin", &FieldCameraFit::margin).Unit("world units");
}

}  // namespace tuft
