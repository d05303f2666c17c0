#pragma once
// Scene and template files: object trees as designer data, loaded in two passes. The first builds
// every object of every file given (inactive, so no hook runs on a half-built tree); the second
// resolves the references by scene path, so the order of objects and files never matters, and
// then activates the scene objects as their files say. A file with any problem keeps nothing:
// its objects are destroyed again, and every problem of every file is reported, one line each:
// "<file>: <JSON path> <problem>".
//
// An object: {"name": "Money", "active": true, "layer": 5, "tag": "Untagged",
//   "transform": {"localPosition": [0, 1, 0]}, "rectTransform": {"sizeDelta": [200, 60]},
//   "components": [{"component": "Text", "enabled": true, "text": "$0", ...}], "children": [...]}
// A scene file is {"objects": [...]}; a template file is one object, the template's root.
// References name an object by its path from a root of the same file ("Hud/Money"); in a scene
// file a path may also name an object the program built; {"template": "Name"} names a template.
// A child object may be a copy of a template that stands when the file is added (one the program
// made, or one of a file added before): {"name": "Blast", "template": "BonusBlast", "components":
// [{"component": "ParticleSystem", "main": {"playOnAwake": false}}]}. Its keys then change the
// copy: a component of a type the copy has sets fields of the copy's first one; others are added.
// "layer" is a layer's number or, once the program gave the loader its names, its name.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldIo.h"

namespace tuft {
class Component;
}

namespace tuft {

class ComponentRegistry;
class GameObject;
class Scene;

class SceneLoader {
 public:
  explicit SceneLoader(const ComponentRegistry& registry);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Turns {"term": ..., "default": ...} texts into the current language (set before adding files).
  void SetTranslator(FieldReader::Translator translator) { translator_ = std::move(translator); }
  // Where pictures named in the files ({"picture": "textures/..."}) are read from.
  void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
  // Turns a layer's name into its number, -1 for none (the physics layers live above the core).
  using LayerNamer = std::function<int(std::string_view name)>;
  void SetLayerNames(LayerNamer names) { layerNames_ = std::move(names); }

  // Pass one for a template file: its root object becomes a template.
  void AddTemplateFile(const std::filesystem::path& file);
  // Pass one for a scene file: its objects become roots of `scene`.
  void AddSceneFile(const std::filesystem::path& file, Scene& scene);
  // The same from parsed JSON (`file` names it in messages).
  void AddTemplate(const std::filesystem::path& file, const nlohmann::json& root);
  void AddScene(const std::filesystem::path& file, const nlohmann::json& content, Scene& scene);

  // Pass two: resolves every reference, then activates. False when any file had a problem.
  // `beforeWake` runs between the two, on a sound tree whose scene objects have not woken yet:
  // the program sets there the values that come from other data files or the command line.
  bool Finish(const std::function<void()>& beforeWake = {});

  // Every problem found, one line each, in file order.
  const std::vector<std::string>& Errors() const { return errors_; }
  // The roots a file built (empty for a file that failed, once Finish ran).
  std::vector<GameObject*> Roots(const std::filesystem::path& file) const;
  // A template loaded by this loader, by its root's name; else one the program made; or null.
  GameObject* FindTemplate(std::string_view name) const;

 private:
  struct File;
  struct Activation;

  File& NewFile(const std::filesystem::path& file);
  GameObject* BuildObject(File& file, const nlohmann::json& value, GameObject* parent, Scene* scene,
                          bool asTemplate);
  void ReadComponent(File& file, GameObject& object, const nlohmann::json& value,
                     std::vector<Component*>* reusable);
  GameObject* CopyTemplate(File& file, const nlohmann::json& value, const std::string& name,
                           GameObject* parent);
  void ReadLayer(File& file, GameObject& object, const nlohmann::json& value);
  void ReadFields(File& file, const class FieldTable& table, Component& component,
                  const nlohmann::json& value, std::initializer_list<std::string_view> skip);
  Component* RectTransformOf(GameObject& object) const;
  GameObject* ResolvePath(const File& file, const std::string& path, std::string& problem) const;
  void Discard(File& file);

  const ComponentRegistry& registry_;
  std::vector<std::unique_ptr<File>> files_;
  std::vector<std::string> errors_;
  FieldReader::Translator translator_;
  std::filesystem::path dataFolder_;
  LayerNamer layerNames_;
};

// The parsed file, or false with `problem` set ("cannot be read; ...", "is not valid JSON: ...").
// Never throws.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& content, std::string& problem);

// Writes objects in the form the loader reads; fields at their defaults are left out. A reference
// to one of the written trees is its path, to a template's root {"template": name}, to any other
// object its scene path.
nlohmann::json WriteSceneObjects(const std::vector<const GameObject*>& roots,
                                 const ComponentRegistry& registry);
nlohmann::json WriteSceneObject(const GameObject& root, const ComponentRegistry& registry);

}  // namespace tuft
