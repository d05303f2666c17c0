#pragma once
// Keeps the game camera fitted to the field: zoomed so that the whole arena (half extents in world
// x and z, plus a margin) fills the band of the screen that the interface leaves free, and shifted
// so that the arena sits in the middle of that band, whatever the window's shape. The interface
// takes a share of the screen's height at the top (balance and level bar) and at the bottom (the
// upgrade list). It refits whenever the screen size or a share changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tuft {

class FieldCameraFit : public Component {
  TUFT_COMPONENT(FieldCameraFit)
 public:
  FieldCameraFit() { UseFrameHooks(kLateUpdate); }

  Vector2 halfExtents{5, 5};  // world x and z
  float margin = 0;           // world units

  // Shares of the screen's height covered by the interface, each 0 ... 1 and together below 1.
  void SetScreenShares(float top, float bottom);
  float TopShare() const { return topShare_; }
  float BottomShare() const { return bottomShare_; }

  void Start() override { Fit(); }
  void LateUpdate() override;
  // Zooms and centres the camera on this object for the current screen size.
  void Fit();

 private:
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
  float topShare_ = 0;
  float bottomShare_ = 0;
};

}  // namespace tuft
