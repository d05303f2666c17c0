#pragma once
#include "engine/core/GameObject.h"

namespace tuft {

class GameObjectUtils {
 public:
  // True for a template: an object that belongs to no loaded scene, as opposed to a live one.
  static bool IsPrefab(const GameObject& object) { return object.IsTemplate(); }
};

}  // namespace tuft
