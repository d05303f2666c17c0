#pragma once
// Lookups over the loaded scenes of the current engine.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace tuft {

// The first active object with a component of type T in the loaded scenes, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
// A live object by scene path "Root/Child" or, failing that, by a unique name; nullptr if none
// or ambiguous (ambiguity reported through `ambiguous`).
GameObject* FindGameObject(std::string_view pathOrName, bool* ambiguous = nullptr);
// The template whose root has that name (the root names of the files in data/templates/), or
// nullptr.
GameObject* FindTemplate(std::string_view name);
// A clone of that template under `parent`, named `name`; nullptr (logged, naming the template
// the data lacks) when there is no such template.
GameObject* InstantiateTemplate(std::string_view templateName, Transform& parent, std::string name);


template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
    for (const auto& root : scene->Roots()) {
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> result;
  for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
    for (const auto& root : scene->Roots()) root->GetComponentsInChildren<T>(result, includeInactive);
  }
  return result;
}

}  // namespace tuft
