#pragma once
// Keeps every canvas of the scene scaling by the screen's shape, also after the window is
// resized: screens wider than 9:16 keep the interface's height, narrower ones its width, as the
// field's canvas rule picks once at start.
#include "engine/core/Component.h"

namespace tuft {

class InterfaceFit : public Component {
  TUFT_COMPONENT(InterfaceFit)
 public:
  InterfaceFit() { UseFrameHooks(kLateUpdate); }

  void Start() override { Fit(); }
  void LateUpdate() override;
  // Applies the rule to every canvas scaler of the loaded scenes for the current screen size.
  void Fit();

 private:
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
};

}  // namespace tuft
