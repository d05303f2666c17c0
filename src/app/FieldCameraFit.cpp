#include "app/FieldCameraFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace tuft {

void FieldCameraFit::LateUpdate() {
  if (Screen::Width() != fittedWidth_ || Screen::Height() != fittedHeight_) Fit();
}

void FieldCameraFit::Fit() {
  fittedWidth_ = Screen::Width();
  fittedHeight_ = Screen::Height();
  Camera* camera = GetComponent<Camera>();
  if (!camera || fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
  const float aspect = static_cast<float>(fittedWidth_) / static_cast<float>(fittedHeight_);
  camera->SetOrthographicSize(
      std::max(halfExtents.y + margin, (halfExtents.x + margin) / aspect));
  const Vector3 p = transform().Position();
  transform().SetPosition({0, p.y, 0});
}

}  // namespace tuft
