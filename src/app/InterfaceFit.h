#pragma once
// Keeps every canvas of the scene scaling by the screen's shape, also after the window is
// resized: screens wider than 9:16 keep the interface's height, narrower ones its width, as the
// field's canvas rule picks once at start. A layout may ask for a readable minimum: no canvas then
// draws smaller than that share of its size on the design screen (the window the interface was
// drawn for), however small the window. It may also name the narrowest shape it is drawn for: a
// window narrower than that scales the interface by its width, as a window of that shape and width
// would, so that what the layout sets side by side still fits across.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tuft {

class CanvasScaler;

class InterfaceFit : public Component {
  TUFT_COMPONENT(InterfaceFit)
 public:
  InterfaceFit() { UseFrameHooks(kLateUpdate); }

  Vector2 designScreen{540, 960};  // pixels

  // 0 lets the canvases follow the window all the way down; refits at once.
  void SetMinimumScale(float share);
  float MinimumScale() const { return minimumScale_; }
  // 0 for no narrowest shape (width / height); refits at once.
  void SetFitAspect(float aspect);
  float FitAspect() const { return fitAspect_; }

  void Start() override { Fit(); }
  void LateUpdate() override;
  // Applies the rule to every canvas scaler of the loaded scenes for the current screen size.
  void Fit();

 private:
  void FitScaler(CanvasScaler& scaler, Vector2 screen, float match);

  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
  float minimumScale_ = 0;
  float fitAspect_ = 0;
  // Scalers held at the minimum or at the narrowest shape's scale: they go back to following the
  // screen once it is large enough.
  std::vector<Ref<CanvasScaler>> held_;
};

}  // namespace tuft
