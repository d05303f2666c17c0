#pragma once
// Picks how the interface scales with the screen's shape, once, when it wakes: screens wider than
// 9:16 (camera aspect above 0.5625) keep the interface's height, narrower ones (9:16 included)
// its width.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class Camera;
class CanvasScaler;

class CanvasScaleController : public Component {
  TUFT_COMPONENT(CanvasScaleController)
 public:
  static constexpr float kNarrowestMatchingHeight = 0.5625f;  // 9:16

  CanvasScaleController() { UseFrameHooks(0); }

  Ref<CanvasScaler> scaler;
  Ref<Camera> mainCamera;

  void Awake() override;
};

}  // namespace tuft
