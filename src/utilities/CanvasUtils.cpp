/*
 * Scales the canvas's rectangle axis by axis: 800 by 600 at a local scale of 1.5 gives 1200 by
 * 900.
 */
#include "utilities/CanvasUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tuft::Utilities {

Vector2 CanvasUtils::CanvasSize(const Canvas& canvas) {
  const Rect rect = canvas.rectTransform().GetRect();
  const Vector3 scale = canvas.transform().LocalScale();
  return {rect.width * scale.x, rect.height * scale.y};
}

}  // namespace tuft::Utilities
