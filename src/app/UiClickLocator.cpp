#include "app/UiClickLocator.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace tuft {

std::optional<Vector2> LocateUiObject(const GameObject& object) {
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect || !rect->RootCanvas()) return std::nullopt;
  const Vector2 centre = rect->GetWorldRect().Center();
  return Vector2(centre.x, static_cast<float>(Screen::Height()) - centre.y);
}

}  // namespace tuft
