#pragma once
// Cycles a mesh's main colour ("_Color" of its own material copy) through a gradient: the colour
// sweeps the gradient in 1 / colorChangeSpeed seconds of game time, holds the end colour for one
// frame, and starts again. Disabling stops it; enabling again restarts from the gradient's start.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Gradient.h"

namespace tuft {
class Renderer;
}

namespace tuft::Utilities::AlphaAnimation {

class MaterialColorChanger final : public Component {
  TUFT_COMPONENT(MaterialColorChanger)
 public:
  MaterialColorChanger() { UseFrameHooks(0); }

  Gradient colorGradient;
  float colorChangeSpeed = 1;  // gradient units (0..1) per second of game time
  // Found on the same object at creation unless set.
  Ref<Renderer> meshRenderer;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tuft::Utilities::AlphaAnimation
