#include "engine/core/Find.h"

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
  if (matches.size() == 1) return matches.front();
  if (matches.size() > 1) {
    if (ambiguous) *ambiguous = true;
    return nullptr;
  }
  if (slash != std::string_view::npos) return nullptr;
  for (Scene* scene : scenes) {
    for (const auto& root : scene->Roots()) CollectByName(*root, pathOrName, matches);
  }
  if (matches.size() == 1) return matches.front();
  if (matches.size() > 1 && ambiguous) *ambiguous = true;
  return nullptr;
}

}  // namespace tuft
