/*
 * Looks objects up by text in the loaded scenes and makes named clones of template roots. A scene
 * lookup tries roots first, then whole trees, and answers only when exactly one object fits. A
 * template lookup takes the first fitting root of the template scene, and cloning builds on it.
 * Failures come back as null, so callers must check.
 */
#include "engine/core/Find.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace tuft {
namespace {

void CollectByName(GameObject& object, std::string_view name, std::vector<GameObject*>& out) {
  if (object.Name() == name) out.push_back(&object);
  for (const auto& child : object.Children()) CollectByName(*child, name, out);
}

}  // namespace

GameObject* FindGameObject(std::string_view pathOrName, bool* ambiguous) {
  if (ambiguous) *ambiguous = false;
  auto scenes = Engine::Current().Scenes().LoadedScenes();
  std::size_t slash = pathOrName.find('/');
  // "Hud/Money" gives the root "Hud" and leaves "Money" for the search below it; without a slash,
  // npos keeps the whole text.
  std::string_view rootName = pathOrName.substr(0, slash);
  std::vector<GameObject*> matches;
  for (Scene* scene : scenes) {
    for (const auto& root : scene->Roots()) {
      if (root->Name() != rootName) continue;
      if (slash == std::string_view::npos) {
        matches.push_back(root.get());
      } else if (Transform* found = root->transform().Find(pathOrName.substr(slash + 1))) {
        matches.push_back(&found->gameObject());
      }
    }
  }
  // A single fitting root wins even when deeper objects share its name.
  if (matches.size() == 1) return matches.front();
  if (matches.size() > 1) {
    if (ambiguous) *ambiguous = true;
    return nullptr;
  }
  // A path that misses is final. Past here matches is empty, so the deep search counts from zero.
  if (slash != std::string_view::npos) return nullptr;
  for (Scene* scene : scenes) {
    for (const auto& root : scene->Roots()) CollectByName(*root, pathOrName, matches);
  }
  if (matches.size() == 1) return matches.front();
  if (matches.size() > 1 && ambiguous) *ambiguous = true;
  return nullptr;
}

GameObject* FindTemplate(std::string_view name) {
  for (const auto& root : Engine::Current().Scenes().TemplateScene().Roots()) {
    // A root already queued for destruction is passed over, so a later one of the same name can
    // still be found.
    if (root->Name() == name && !root->IsDestroyQueued()) return root.get();
  }
  return nullptr;
}

GameObject* InstantiateTemplate(std::string_view templateName, Transform& parent, std::string name) {
  GameObject* source = FindTemplate(templateName);
  if (!source) {
    Log::Error("No template \"" + std::string(templateName) + "\" for \"" + name +
               "\": data/templates/ must hold a file whose root has that name.");
    return nullptr;
  }
  GameObject* clone = Instantiate(*source, &parent);
  clone->SetName(std::move(name));
  return clone;
}

}  // namespace tuft
