/*
 * Holds the rule by which UI adapters switch their drawing component off at zero alpha and on
 * again above it.
 */
#include "utilities/alpha_animation/Renderable.h"

#include "engine/core/Fields.h"

namespace tuft::Utilities::AlphaAnimation {

void Renderable::ApplyUiVisibility(Component& drawing, float alpha) {
  if (alpha <= 0) {
    // A component that is already off leaves the flag as it was.
    if (drawing.Enabled()) {
      drawing.SetEnabled(false);
      DisabledFromAnimator = true;
    }
  } else if (DisabledFromAnimator && !drawing.Enabled()) {
    drawing.SetEnabled(true);
  }
}

TUFT_FIELDS(Renderable, Component) {
  fields.Field("UpperBound", &Renderable::UpperBound).Unit("fraction 0..1").Range(0, 1);
}

}  // namespace tuft::Utilities::AlphaAnimation
