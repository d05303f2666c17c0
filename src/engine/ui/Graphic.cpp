/*
 * Connects a graphic to the rectangle on its object, through which it finds its root canvas and
 * answers hit tests. Enabling, disabling or a changed raycast flag marks the shared target list as
 * changed, so it is rebuilt when next asked for.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/HitTargets.h"
#include "engine/ui/RectTransform.h"

namespace tuft {

RectTransform* Graphic::rectTransform() const {
  return HasOwner() ? gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
  RectTransform* rect = rectTransform();
  return rect ? rect->RootCanvas() : nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  RectTransform* rect = rectTransform();
  return rect && rect->ContainsAsLaidOut(screenPoint);
}

void Graphic::SetRaycastTarget(bool target) {
  // Setting the same value again leaves the list alone and saves a rebuild.
  if (target != raycastTarget_) HitTargets::MarkChanged();
  raycastTarget_ = target;
}

void Graphic::Awake() { RectTransform::Of(gameObject()); }

void Graphic::OnEnable() { HitTargets::MarkChanged(); }

void Graphic::OnDisable() { HitTargets::MarkChanged(); }

Vector2 Graphic::ToDrawPoint(Vector3 screenPoint, const Draw2D& draw) {
  return {screenPoint.x, static_cast<float>(draw.Height()) - screenPoint.y};
}

// The two tints are not registered as fields; they belong to the components that drive them.
TUFT_FIELDS(Graphic, Component) {
  fields.Property("color", &Graphic::Color, &Graphic::SetColor);
  fields.Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
}

}  // namespace tuft
