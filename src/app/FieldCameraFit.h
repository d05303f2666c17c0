#pragma once
// Keeps the game camera fitted to the field: zoomed so that the whole arena (half extents in world
// x and z, plus a margin) fills the part of the screen that the interface leaves free, and shifted
// so that the arena sits in that part where `alignment` puts it, whatever the window's shape.
// The free part is the rectangle `area` (an interface rectangle the layout places), or without
// one the band between shares of the screen's height at the top and at the bottom. It refits
// whenever the screen size, the area or a share changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace tuft {

class RectTransform;

class FieldCameraFit : public Component {
  TUFT_COMPONENT(FieldCameraFit)
 public:
  FieldCameraFit() { UseFrameHooks(kLateUpdate); }

  Vector2 halfExtents{5, 5};  // world x and z
  float margin = 0;           // world units
  Ref<RectTransform> area;    // where the arena must fit; the whole screen's width when unset
  // Where the arena sits in the area along the side that has room to spare: 0 at the left (the
  // bottom), 1 at the right (the top).
  Vector2 alignment{0.5f, 0.5f};

  // Shares of the screen's height covered by the interface, each 0 ... 1 and together below 1;
  // used while no area is set.
  void SetScreenShares(float top, float bottom);
  float TopShare() const { return topShare_; }
  float BottomShare() const { return bottomShare_; }

  void Start() override { Fit(); }
  void LateUpdate() override;
  // Zooms and centres the camera on this object for the current screen size.
  void Fit();
  // The arena without the margin, on the screen in pixels (origin at the bottom left), as of the
  // last fit; empty before the first.
  Rect FieldScreenRect() const { return fieldRect_; }

 private:
  // The free part of the screen in pixels.
  Rect FreeRect() const;

  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
  Rect fittedArea_{};
  Rect fieldRect_{};
  float topShare_ = 0;
  float bottomShare_ = 0;
};

}  // namespace tuft
