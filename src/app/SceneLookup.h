#pragma once
// The scene file's objects that a part of the scene gives the values of other data files or the
// command line: a component of the object at a scene path, found whether or not it is awake yet.
#include <string>
#include <string_view>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tuft {

// The T of the object at `path`; nullptr, logged in the name of `part`, when the scene has none.
template <class T>
T* SceneComponent(std::string_view path, std::string_view part) {
  GameObject* object = FindGameObject(path);
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) {
    Log::Error("[" + std::string(part) + "] No \"" + std::string(path) + "\" with a " +
               std::string(T::kTypeName) + " in the scene: data/scenes/game.json must hold it.");
  }
  return component;
}

}  // namespace tuft
