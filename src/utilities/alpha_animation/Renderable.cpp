#include "utilities/alpha_animation/Renderable.h"

namespace tuft::Utilities::AlphaAnimation {

void Renderable::ApplyUiVisibility(Component& drawing, float alpha) {
  if (alpha <= 0) {
    if (drawing.Enabled()) {
      drawing.SetEnabled(false);
      DisabledFromAnimator = true;
    }
  } else if (DisabledFromAnimator && !drawing.Enabled()) {
    drawing.SetEnabled(true);
  }
}

}  // namespace tuft::Utilities::AlphaAnimation
