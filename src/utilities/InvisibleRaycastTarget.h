#pragma once
// An interface graphic that draws nothing but still takes presses: an invisible hit area over a
// region (a tap-anywhere catcher, a larger touch target) without the cost of drawing.
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace tuft {

class InvisibleRaycastTarget final : public Graphic {
  TUFT_COMPONENT(InvisibleRaycastTarget)
 public:
  InvisibleRaycastTarget() = default;

  void Draw(Draw2D& /*draw*/) override {}
};

TUFT_FIELDS_INLINE(InvisibleRaycastTarget, Graphic) {}

}  // namespace tuft
