#pragma once
// Keeps the game camera fitted to the field: centred over it and zoomed so that the whole arena
// (half extents in world x and z, plus a margin) fills the screen's tighter side, whatever the
// window's shape. It refits whenever the screen size changes. Stands in for the interface-driven
// fitting until the interface exists.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tuft {

class FieldCameraFit : public Component {
  TUFT_COMPONENT(FieldCameraFit)
 public:
  FieldCameraFit() { UseFrameHooks(kLateUpdate); }

  Vector2 halfExtents{5, 5};  // world x and z
  float margin = 0;           // world units

  void Start() override { Fit(); }
  void LateUpdate() override;
  // Zooms and centres the camera on this object for the current screen size.
  void Fit();

 private:
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
};

}  // namespace tuft
