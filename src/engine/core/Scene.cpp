/*
 * Keeps root objects in the scenes that own them and swaps the active scene in two steps:
 * LoadScene notes a name, and ApplyPendingLoad later destroys the old objects, builds a fresh
 * scene and announces it. Survivors and templates sit in scenes of their own, which a load leaves
 * alone.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tuft {

Scene::Scene(std::string name, bool loaded) : name_(std::move(name)), loaded_(loaded) {}

Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
  root->scene_ = this;
  roots_.push_back(std::move(root));
}

namespace {
// A hidden object is left out itself, but its children are still visited.
void ListTree(const GameObject& object, std::vector<GameObject*>& out) {
  if (object.Flags() != HideFlags::HideInHierarchy) out.push_back(const_cast<GameObject*>(&object));
  for (const auto& child : object.Children()) ListTree(*child, out);
}
}  // namespace

std::vector<GameObject*> Scene::ListObjects() const {
  std::vector<GameObject*> out;
  for (const auto& root : roots_) ListTree(*root, out);
  return out;
}

// The loop relies on DestroyImmediate taking the root out of roots_; otherwise it would not end.
void Scene::DestroyAll() {
  // Roots destroy themselves from the back so that a hook that looks up siblings finds a
  // consistent list.
  while (!roots_.empty()) DestroyImmediate(roots_.back().get());
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Main", true)),
      survivors_(std::make_unique<Scene>("DontDestroyOnLoad", true)),
      templates_(std::make_unique<Scene>("", false)) {}

SceneManager::~SceneManager() = default;

std::vector<Scene*> SceneManager::LoadedScenes() { return {active_.get(), survivors_.get()}; }

void SceneManager::RegisterScene(std::string name, Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::LoadScene(std::string_view name) {
  if (builders_.find(name) == builders_.end()) {
    Log::Error(std::string("Scene '") + std::string(name) +
               "' is not registered: register it with SceneManager::RegisterScene first.");
    return false;
  }
  // A later request before the load replaces this one.
  pendingLoad_ = std::string(name);
  return true;
}

void SceneManager::ApplyPendingLoad() {
  if (pendingLoad_.empty()) return;
  std::string name = std::move(pendingLoad_);
  // Cleared before loading, so that a LoadScene call from the builder or a SceneLoaded handler is
  // kept for next time.
  pendingLoad_.clear();
  LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error(std::string("Scene '") + std::string(name) +
               "' is not registered: register it with SceneManager::RegisterScene first.");
    return false;
  }
  active_->DestroyAll();
  active_ = std::make_unique<Scene>(std::string(name), true);
  // active_ is already the new scene here, so a builder that asks for ActiveScene() gets the one
  // it fills.
  it->second(*active_);
  SceneLoaded.Invoke(*active_);
  return true;
}

void SceneManager::DestroyEverything() {
  active_->DestroyAll();
  survivors_->DestroyAll();
  templates_->DestroyAll();
}

}  // namespace tuft
