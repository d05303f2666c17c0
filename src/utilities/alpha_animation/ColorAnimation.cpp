/*
 * Finds or makes the handler that the static animation calls run on, and remembers it.
 */
#include "utilities/alpha_animation/ColorAnimation.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"

namespace tuft::Utilities::AlphaAnimation {

ColorAnimationHandler& ColorAnimation::Handler() {
  // Once the remembered handler is destroyed this Ref gives null, and the search below runs again.
  if (ColorAnimationHandler* handler = colorAnimationHandler.Get()) return *handler;
  ColorAnimationHandler* handler = FindObjectOfType<ColorAnimationHandler>();
  if (!handler) {
    GameObject* object = GameObject::Create("Color Animation Handler");
    handler = object->AddComponent<ColorAnimationHandler>();
  }
  colorAnimationHandler = handler;
  return *handler;
}

}  // namespace tuft::Utilities::AlphaAnimation
