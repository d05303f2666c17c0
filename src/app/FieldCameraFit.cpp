#include "app/FieldCameraFit.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace tuft {

void FieldCameraFit::LateUpdate() {
  if (Screen::Width() != fittedWidth_ || Screen::Height() != fittedHeight_ ||
      FreeRect() != fittedArea_) {
    Fit();
  }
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

Rect FieldCameraFit::FreeRect() const {
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  if (RectTransform* rect = area.Get()) {
    const Rect r = rect->GetWorldRect();
    // A rectangle squeezed to nothing leaves the field no room: the whole screen is better.
    if (r.width > 0 && r.height > 0) return r;
  }
  return {0, bottomShare_ * height, width, (1 - topShare_ - bottomShare_) * height};
}

void FieldCameraFit::Fit() {
  fittedWidth_ = Screen::Width();
  fittedHeight_ = Screen::Height();
  fittedArea_ = FreeRect();
  Camera* camera = GetComponent<Camera>();
  if (!camera || fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
  const float width = static_cast<float>(fittedWidth_);
  const float height = static_cast<float>(fittedHeight_);
  const float aspect = width / height;
  const float band = fittedArea_.height / height;
  const float across = fittedArea_.width / width;
  // The orthographic size is half the screen's height in world units.
  const float size = std::max((halfExtents.y + margin) / band,
                              (halfExtents.x + margin) / (aspect * across));
  camera->SetOrthographicSize(size);
  const float pixelsPerUnit = height / (2 * size);
  const Vector2 fitted{2 * (halfExtents.x + margin) * pixelsPerUnit,
                       2 * (halfExtents.y + margin) * pixelsPerUnit};
  const Vector2 centre{
      fittedArea_.x + (fittedArea_.width - fitted.x) * alignment.x + fitted.x / 2,
      fittedArea_.y + (fittedArea_.height - fitted.y) * alignment.y + fitted.y / 2};
  // World z runs up the screen: moving the camera down lifts the arena up the screen.
  const Vector3 p = transform().Position();
  transform().SetPosition({-(centre.x - width / 2) / pixelsPerUnit, p.y,
                           -(centre.y - height / 2) / pixelsPerUnit});
  const Vector2 ground{2 * halfExtents.x * pixelsPerUnit, 2 * halfExtents.y * pixelsPerUnit};
  fieldRect_ = {centre.x - ground.x / 2, centre.y - ground.y / 2, ground.x, ground.y};
}

TUFT_FIELDS(FieldCameraFit, Component) {
  fields.Field("halfExtents", &FieldCameraFit::halfExtents).Unit("world units along x and z");
  fields.Field("margin", &FieldCameraFit::margin).Unit("world units");
  fields.Field("area", &FieldCameraFit::area);
  fields.Field("alignment", &FieldCameraFit::alignment).Unit("fractions of the room to spare");
}

}  // namespace tuft
