#pragma once
// Scenes own their root objects. Three kinds exist: loaded scenes (the active one and the scene of
// objects that survive loads), and the template scene, which has no name and is never loaded:
// objects there are templates that receive no hooks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace tuft {

class Scene {
 public:
  explicit Scene(std::string name, bool loaded);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  // Every object not hidden from listing, depth first (the scene's object listing).
  std::vector<GameObject*> ListObjects() const;
  // Destroys every root at once (scene unload).
  void DestroyAll();

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend GameObject* Instantiate(const GameObject&, Transform*);
  friend GameObject* CopyTemplate(const GameObject&, std::string);
  friend void DontDestroyOnLoad(GameObject&);
  void AddRoot(std::unique_ptr<GameObject> root);

  std::string name_;
  bool loaded_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Loads scenes by name from registered builders (the designer's scenes are built in code from data).
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  Scene& ActiveScene() { return *active_; }
  Scene& SurvivorScene() { return *survivors_; }
  Scene& TemplateScene() { return *templates_; }
  // The loaded scenes: the active one first, then the survivors.
  std::vector<Scene*> LoadedScenes();

  void RegisterScene(std::string name, Builder builder);
  // Replaces the active scene at the end of the frame: its objects are destroyed (survivors stay),
  // then the builder fills the new one. False for an unknown name (logged).
  bool LoadScene(std::string_view name);
  // Runs a pending load now; the frame loop calls it after deferred destruction.
  void ApplyPendingLoad();
  // Immediately loads, for start-up and tests.
  bool LoadSceneNow(std::string_view name);

  Event<Scene&> SceneLoaded;

  // Destroys every scene's objects, the survivors' too (engine shutdown).
  void DestroyEverything();

 private:
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> templates_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::string pendingLoad_;
};

}  // namespace tuft
