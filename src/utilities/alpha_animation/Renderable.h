#pragma once
// One way for the colour animations to read and write the colour of very different drawables: a
// UI image or label, a mesh, a particle effect, a sprite, a 3D label. Each adapter sits beside
// its drawing component and finds it on first use unless the designer linked one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tuft::Utilities::AlphaAnimation {

class Renderable : public Component {
  TUFT_COMPONENT_BASE(Renderable)

 public:
  Renderable() { UseFrameHooks(0); }

  // Set once an adapter switched its drawing component off because the alpha reached 0; the
  // image and UI label adapters switch it back on only then.
  bool DisabledFromAnimator = false;
  // The highest alpha an alpha animation gives this drawable (fraction 0..1).
  float UpperBound = 1;

  // Colours are four floats r, g, b, a in 0..1.
  virtual tuft::Color Color() = 0;
  virtual void SetColor(tuft::Color color) = 0;

 protected:
  // The UI rule: at alpha 0 an enabled component is switched off (and remembered); above 0 one
  // that this rule switched off is switched on again.
  void ApplyUiVisibility(Component& drawing, float alpha);
};

}  // namespace tuft::Utilities::AlphaAnimation
