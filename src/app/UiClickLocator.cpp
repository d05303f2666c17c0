/*
 * Two lookups turn an object into the window point where a press lands; they divide objects by
 * RectTransform, so at most one of them answers for a given object.
 */
#include "app/UiClickLocator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace tuft {

std::optional<Vector2> LocateUiObject(const GameObject& object) {
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect || !rect->RootCanvas()) return std::nullopt;
  const Vector2 centre = rect->GetWorldRect().Center();
  // In a window 1080 high, a centre at y 200 from the bottom becomes 880 from the top.
  return Vector2(centre.x, static_cast<float>(Screen::Height()) - centre.y);
}

std::optional<Vector2> LocateWorldObject(const GameObject& object) {
  if (object.GetComponent<RectTransform>() || !object.GetComponent<Collider>()) return std::nullopt;
  const Camera* camera = Camera::Main();
  if (!camera) return std::nullopt;
  const Vector3 screen = camera->WorldToScreenPoint(object.transform().Position());
  // The negated comparison also refuses a NaN depth, which a plain `z <= 0` would let through.
  if (!(screen.z > 0)) return std::nullopt;
  return Vector2(screen.x, static_cast<float>(Screen::Height()) - screen.y);
}

}  // namespace tuft
