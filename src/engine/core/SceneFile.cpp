/*
 * Builds game objects from JSON files in two passes and writes live objects back in the same form.
 * The Add calls create objects file by file, while each file's reader gathers errors and
 * references still to be resolved. Finish then resolves the references and either discards the
 * roots of all files, if there was an error, or gives the scene roots their wanted active state.
 * Template files have to be added before files that copy them, and Finish comes last, because
 * scene roots stay inactive until then.
 */
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace tuft {

using json = nlohmann::json;

namespace {

constexpr int kMaxLayer = 31;
// The user interface's transform lives above this layer; it is known here by its name alone.
constexpr std::string_view kRectTransform = "RectTransform";
// A key that BuildObject looks up has to stand here too, or it would be reported as unknown. The
// list also feeds the spelling suggestions.
constexpr std::string_view kObjectKeys[] = {"name",          "active",     "layer",    "tag",
                                            "transform",     "template",   "components", "children",
                                            "rectTransform"};

// Counts the insertions, deletions and replacements that turn a into b, ignoring case, with a
// single row of the usual table. While row i is filled, entries left of j belong to row i and the
// rest still to row i - 1; diagonal keeps the old row[j - 1], which has been overwritten by then.
// "sped" and "speed" are 1 apart.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// "; did you mean \"speed\"?" for a near miss among `known`, else "".
template <class Names>
std::string Suggestion(std::string_view wrong, const Names& known) {
  std::string best;
  // A name may differ by a third of the wrong word's length, but 2 edits are allowed at least: 5
  // letters allow 2, 12 letters allow 4. The + 1 goes with the strict comparison below, which also
  // keeps the first of equally near names.
  std::size_t bestDistance = std::max<std::size_t>(2, wrong.size() / 3) + 1;
  for (const auto& name : known) {
    const std::size_t distance = EditDistance(wrong, name);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = std::string(name);
    }
  }
  return best.empty() ? "" : "; did you mean \"" + best + "\"?";
}

// "A/B" gives "A" and "B". An empty path gives one empty part, so there is a first part in every
// result, and ResolvePath reads it unchecked.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    // For the last part slash is npos; npos - start is then at least the length that is left, and
    // substr stops at the end.
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

}  // namespace

// On failure problem is worded as the rest of a sentence, because Finish puts the file's path in
// front of it.
bool ReadJsonFile(const std::filesystem::path& file, json& content, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "cannot be read; is --data-dir the game's data folder?";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    content = json::parse(text.str());
  } catch (const json::exception& failure) {
    // nlohmann starts its messages with "[json.exception.parse_error.101] ".
    const std::string what = failure.what();
    const auto end = what.find("] ");
    problem = "is not valid JSON: " + (end == std::string::npos ? what : what.substr(end + 2));
    return false;
  }
  return true;
}

// The state a scene root takes on in Finish. It is a Ref because a root can be destroyed before
// its turn, for instance by a hook of one activated earlier.
struct SceneLoader::Activation {
  Ref<GameObject> object;
  bool active = true;
};

// What one added file leaves behind for Finish, Roots and template lookups. A file that could not
// be read has one as well, so its error is reported with the others.
struct SceneLoader::File {
  std::filesystem::path path;
  bool isTemplate = false;
  FieldReader reader;
  std::vector<Ref<GameObject>> roots;
  std::vector<Activation> activations;
};

SceneLoader::SceneLoader(const ComponentRegistry& registry) : registry_(registry) {}
SceneLoader::~SceneLoader() = default;

// files_ holds pointers, so the returned reference stays valid when further files are added.
SceneLoader::File& SceneLoader::NewFile(const std::filesystem::path& file) {
  files_.push_back(std::make_unique<File>());
  files_.back()->path = file;
  files_.back()->reader.SetTranslator(translator_);
  files_.back()->reader.SetDataFolder(dataFolder_);
  return *files_.back();
}

void SceneLoader::AddTemplateFile(const std::filesystem::path& file) {
  json content;
  std::string problem;
  if (!ReadJsonFile(file, content, problem)) {
    // The problem concerns the whole file, hence the empty JSON path. Finish finds it there and
    // fails.
    NewFile(file).reader.ErrorAt("", problem);
    return;
  }
  AddTemplate(file, content);
}

void SceneLoader::AddSceneFile(const std::filesystem::path& file, Scene& scene) {
  json content;
  std::string problem;
  if (!ReadJsonFile(file, content, problem)) {
    NewFile(file).reader.ErrorAt("", problem);
    return;
  }
  AddScene(file, content, scene);
}

// The JSON root is the template object itself, with no "objects" list around it. When BuildObject
// returns null, the reason is already in the reader.
void SceneLoader::AddTemplate(const std::filesystem::path& file, const json& root) {
  File& state = NewFile(file);
  state.isTemplate = true;
  if (GameObject* object = BuildObject(state, root, nullptr, nullptr, true)) {
    state.roots.push_back(object);
  }
}

// A bad entry does not stop the loop: the other objects are still built, so that one run shows
// their errors too, and Finish discards them afterwards.
void SceneLoader::AddScene(const std::filesystem::path& file, const json& content, Scene& scene) {
  File& state = NewFile(file);
  FieldReader& reader = state.reader;
  if (!content.is_object() || !content.contains("objects")) {
    reader.Error("expected an object {\"objects\": [...]}, found " + FieldCodec::Describe(content));
    return;
  }
  for (const auto& [key, unused] : content.items()) {
    if (key != "objects") {
      auto scope = reader.Key(key);
      reader.Error("is not a known key; a scene file holds only \"objects\"");
    }
  }
  const json& objects = content["objects"];
  auto scope = reader.Key("objects");
  std::size_t count = 0;
  if (!FieldCodec::ReadArray(objects, count, reader)) return;
  for (std::size_t i = 0; i < count; ++i) {
    auto item = reader.Index(i);
    if (GameObject* object = BuildObject(state, objects[i], nullptr, &scene, false)) {
      state.roots.push_back(object);
    }
  }
}

// Creates one object, applies its keys and recurses into its children. Null is returned when no
// object could be made: the value is not a JSON object, the name cannot be read, or the template
// copy fails. After other errors reading goes on with the object as it is, to collect further
// errors. The way of creation is chosen in order: template copy, child of parent, template root,
// scene root.
GameObject* SceneLoader::BuildObject(File& file, const json& value, GameObject* parent,
                                     Scene* scene, bool asTemplate) {
  FieldReader& reader = file.reader;
  if (!value.is_object()) {
    reader.Error("expected an object, found " + FieldCodec::Describe(value));
    return nullptr;
  }
  for (const auto& [key, unused] : value.items()) {
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
      auto scope = reader.Key(key);
      reader.Error("is not a key of an object" + Suggestion(key, kObjectKeys));
    }
  }
  std::string name;
  {
    // The scope adds "name" to the path of errors reported while it lives; the braces end it
    // before the other keys are read.
    auto scope = reader.Key("name");
    const auto found = value.find("name");
    if (found == value.end()) {
      reader.Error("is missing: every object has a name");
      return nullptr;
    }
    if (!FieldCodec::Read(*found, name, reader)) return nullptr;
  }
  bool active = true;
  if (const auto found = value.find("active"); found != value.end()) {
    auto scope = reader.Key("active");
    FieldCodec::Read(*found, active, reader);
  }

  GameObject* object = nullptr;
  // The components a template's copy brings, which the file's entries set rather than add to.
  std::vector<Component*> reusable;
  const bool copy = value.contains("template");
  if (copy) {
    // Checked before the other cases, so that a root with a "template" key gets CopyTemplate's
    // error instead of becoming an empty root.
    object = CopyTemplate(file, value, name, parent);
    if (!object) return nullptr;
    // This list holds the transform as well; ReadComponent refuses that type name before it
    // searches here.
    reusable = object->GetComponents<Component>();
  } else if (parent) {
    object = GameObject::Create(name, parent->transform());
  } else if (asTemplate) {
    object = GameObject::CreateTemplate(name);
  } else {
    // A new root is active and empty, so nothing runs; it stays inactive until pass two.
    object = GameObject::Create(name, scene);
    object->SetActive(false);
    file.activations.push_back({object, active});
  }
  // Scene roots are passed over, since their flag waits in activations. Their children can take
  // theirs at once, being below a root that is still inactive.
  if (parent || asTemplate) object->SetActive(active);

  if (const auto found = value.find("layer"); found != value.end()) {
    auto scope = reader.Key("layer");
    ReadLayer(file, *object, *found);
  }
  if (const auto found = value.find("tag"); found != value.end()) {
    auto scope = reader.Key("tag");
    std::string tag;
    if (FieldCodec::Read(*found, tag, reader)) object->SetTag(tag);
  }
  if (const auto found = value.find("transform"); found != value.end()) {
    auto scope = reader.Key("transform");
    ReadFields(file, Transform::StaticFields(), object->transform(), *found, {});
  }
  if (const auto found = value.find("rectTransform"); found != value.end()) {
    auto scope = reader.Key("rectTransform");
    if (Component* rect = RectTransformOf(*object)) {
      ReadFields(file, rect->Fields(), *rect, *found, {});
    }
  }
  if (const auto found = value.find("components"); found != value.end()) {
    auto scope = reader.Key("components");
    std::size_t count = 0;
    if (FieldCodec::ReadArray(*found, count, reader)) {
      for (std::size_t i = 0; i < count; ++i) {
        auto item = reader.Index(i);
        ReadComponent(file, *object, (*found)[i], copy ? &reusable : nullptr);
      }
    }
  }
  // Children listed next to "template" are added to those the copy brought; unlike components,
  // they are not matched with existing ones.
  if (const auto found = value.find("children"); found != value.end()) {
    auto scope = reader.Key("children");
    std::size_t count = 0;
    if (FieldCodec::ReadArray(*found, count, reader)) {
      for (std::size_t i = 0; i < count; ++i) {
        auto item = reader.Index(i);
        BuildObject(file, (*found)[i], object, nullptr, asTemplate);
      }
    }
  }
  return object;
}

// Instantiates a template under parent at once, so the source must already be known when this
// entry is read. Null means that an error was reported.
GameObject* SceneLoader::CopyTemplate(File& file, const json& value, const std::string& name,
                                      GameObject* parent) {
  FieldReader& reader = file.reader;
  auto scope = reader.Key("template");
  std::string templateName;
  if (!FieldCodec::Read(value["template"], templateName, reader)) return nullptr;
  if (!parent) {
    reader.Error("is for child objects only: a root is what its file builds");
    return nullptr;
  }
  GameObject* source = FindTemplate(templateName);
  if (!source) {
    reader.Error("names no template \"" + templateName +
                 "\" that stands before this file; a copy takes a template the program made "
                 "or one of a file read before it");
    return nullptr;
  }
  GameObject* object = Instantiate(*source, &parent->transform());
  // The copy starts out with the template's name; paths in the file use the name given here.
  object->SetName(name);
  return object;
}

// Accepts a layer name or a number from 0 to kMaxLayer. Without a layerNames_ function no name is
// known. After an error the object keeps the layer it had.
void SceneLoader::ReadLayer(File& file, GameObject& object, const json& value) {
  FieldReader& reader = file.reader;
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    const int layer = layerNames_ ? layerNames_(name) : -1;
    if (layer < 0) {
      reader.Error("names no layer \"" + name + "\"");
      return;
    }
    object.SetLayer(layer);
    return;
  }
  std::int32_t layer = 0;
  if (FieldCodec::Read(value, layer, reader) && FieldCodec::CheckRange(layer, 0, kMaxLayer, reader)) {
    object.SetLayer(layer);
  }
}

// Looks for an existing component first, so that a copy which brought one does not get a second.
// Null if the type is not registered.
Component* SceneLoader::RectTransformOf(GameObject& object) const {
  for (Component* component : object.GetComponents<Component>()) {
    if (component->Fields().TypeName() == kRectTransform) return component;
  }
  const ComponentRegistry::Entry* entry = registry_.Find(kRectTransform);
  return entry ? entry->add(object) : nullptr;
}

// Finds the component for one entry, or adds it, and then sets its fields. reusable is null unless
// the object is a template copy; otherwise it lists the copy's components that no entry has
// claimed yet.
void SceneLoader::ReadComponent(File& file, GameObject& object, const json& value,
                                std::vector<Component*>* reusable) {
  FieldReader& reader = file.reader;
  if (!value.is_object()) {
    reader.Error("expected an object {\"component\": \"TypeName\", ...}, found " +
                 FieldCodec::Describe(value));
    return;
  }
  const auto typeValue = value.find("component");
  std::string typeName;
  {
    auto scope = reader.Key("component");
    if (typeValue == value.end()) {
      reader.Error("is missing: every component names its type");
      return;
    }
    if (!FieldCodec::Read(*typeValue, typeName, reader)) return;
    // These two have keys of their own on the object, and WriteObject keeps them out of
    // "components" in the same way.
    if (typeName == Transform::kTypeName || typeName == kRectTransform) {
      reader.Error("\"" + typeName +
                   "\" is set in the object's \"transform\" or \"rectTransform\"");
      return;
    }
  }
  const ComponentRegistry::Entry* entry = registry_.Find(typeName);
  if (!entry) {
    auto scope = reader.Key("component");
    reader.Error("is an unknown component type \"" + typeName + "\"" +
                 Suggestion(typeName, registry_.TypeNames()));
    return;
  }
  Component* component = nullptr;
  if (reusable) {
    const auto same = std::find_if(reusable->begin(), reusable->end(), [&](Component* c) {
      return c->Fields().TypeName() == typeName;
    });
    if (same != reusable->end()) {
      component = *same;
      reusable->erase(same);  // a second entry of the type sets the copy's second one, or adds
    }
  }
  if (!component) component = entry->add(object);
  if (const auto found = value.find("enabled"); found != value.end()) {
    auto scope = reader.Key("enabled");
    bool enabled = true;
    if (FieldCodec::Read(*found, enabled, reader)) component->SetEnabled(enabled);
  }
  // "component" and "enabled" were handled above and would otherwise be reported as unknown
  // fields.
  ReadFields(file, *entry->fields, *component, value, {"component", "enabled"});
}

// Sets the fields that value names and leaves the others as they are, at the type's default or, in
// a copy, at the template's value. An unknown key is reported and the loop goes on.
void SceneLoader::ReadFields(File& file, const FieldTable& table, Component& component,
                             const json& value, std::initializer_list<std::string_view> skip) {
  FieldReader& reader = file.reader;
  if (!value.is_object()) {
    reader.Error("expected an object of fields, found " + FieldCodec::Describe(value));
    return;
  }
  for (const auto& [key, fieldValue] : value.items()) {
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    auto scope = reader.Key(key);
    const FieldInfo* field = table.Find(key);
    if (!field) {
      std::vector<std::string_view> names;
      for (const FieldInfo& known : table.Fields()) names.push_back(known.name);
      reader.Error("is not a field of " + table.TypeName() + Suggestion(key, names));
      continue;
    }
    field->read(*field, component, fieldValue, reader);
  }
}

// Follows a path such as "Room/Door" from the file's roots down through the children. A step that
// matches no object, or more than one in this file, gives null and a text in problem, because
// names need not be unique and the target would be a guess.
GameObject* SceneLoader::ResolvePath(const File& file, const std::string& path,
                                     std::string& problem) const {
  const std::vector<std::string> parts = SplitPath(path);
  GameObject* at = nullptr;
  int matches = 0;
  for (const Ref<GameObject>& root : file.roots) {
    if (root && root->Name() == parts[0]) {
      at = root.Get();
      ++matches;
    }
  }
  if (matches == 0 && !file.isTemplate) {
    // An object the program built, outside this file.
    GameObject* built = FindGameObject(path);
    // The full path has to be equal, so an object that FindGameObject found by a looser match is
    // not taken. Template files skip this search, so their paths reach their own objects alone.
    if (built && built->Path() == path) return built;
  }
  if (matches == 0) {
    problem = "names no object: this file has no root \"" + parts[0] + "\"";
    return nullptr;
  }
  if (matches > 1) {
    problem = "names more than one object: this file has " + std::to_string(matches) + " roots \"" +
              parts[0] + "\"";
    return nullptr;
  }
  // parts[0] was the root, so a path of one part skips the loop and gives the root itself.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    GameObject* next = nullptr;
    matches = 0;
    for (const auto& child : at->Children()) {
      if (child->Name() == parts[i]) {
        next = child.get();
        ++matches;
      }
    }
    if (matches != 1) {
      // For two children of the same name this reads: names more than one object: "Room" has 2
      // children "Door".
      problem = std::string(matches == 0 ? "names no object" : "names more than one object") +
                ": \"" + at->Path() + "\" has " + (matches == 0 ? "no" : std::to_string(matches)) +
                " child" + (matches > 1 ? "ren" : "") + " \"" + parts[i] + "\"";
      return nullptr;
    }
    at = next;
  }
  return at;
}

// Searches the template files in the order they were added, then the roots of the template scene.
// On equal names the template from the earliest file therefore wins.
GameObject* SceneLoader::FindTemplate(std::string_view name) const {
  for (const auto& file : files_) {
    if (!file->isTemplate) continue;
    for (const Ref<GameObject>& root : file->roots) {
      if (root && root->Name() == name) return root.Get();
    }
  }
  for (const auto& root : Engine::Current().Scenes().TemplateScene().Roots()) {
    if (root->Name() == name && !root->IsDestroyQueued()) return root.get();
  }
  return nullptr;
}

// The second pass, to be called after the last Add. References are resolved for all files before
// any root is activated, since hooks that run then may use them. On an error it returns false with
// the messages in errors_, and beforeWake is not called.
bool SceneLoader::Finish(const std::function<void()>& beforeWake) {
  for (const auto& file : files_) {
    for (FieldReader::Pending& pending : file->reader.TakePending()) {
      std::string problem;
      GameObject* target = nullptr;
      if (pending.isTemplate) {
        target = FindTemplate(pending.target);
        if (!target)
          problem = "names no template \"" + pending.target +
                    "\"; templates are the "
                    "root names of the files in templates/";
      } else {
        target = ResolvePath(*file, pending.target, problem);
      }
      // assign can refuse a target that was found and gives its reason in problem. Clearing target
      // sends both kinds of failure to the same report below.
      if (target && !pending.assign(*target, problem)) target = nullptr;
      if (!target) file->reader.ErrorAt(pending.jsonPath, problem);
    }
  }
  bool failed = false;
  // Errors are collected only after the loop above, which can add to those from reading.
  for (const auto& file : files_) {
    for (const auto& [path, problem] : file->reader.Errors()) {
      errors_.push_back(file->path.string() + ": " + (path.empty() ? "" : path + " ") + problem);
      failed = true;
    }
  }
  // References may cross files, so one bad file leaves no other standing either.
  if (failed) {
    for (const auto& file : files_) Discard(*file);
    return false;
  }
  // Runs with the references set and the scene roots not yet activated by this loader.
  if (beforeWake) beforeWake();
  for (const auto& file : files_) {
    for (const Activation& activation : file->activations) {
      // An empty Ref is a root destroyed in the meantime, by beforeWake or by a hook of an earlier
      // root.
      if (activation.object) activation.object->SetActive(activation.active);
    }
  }
  return true;
}

// The File stays in files_ with empty lists, so Roots returns nothing for it after a failed
// Finish.
void SceneLoader::Discard(File& file) {
  for (Ref<GameObject>& root : file.roots) {
    if (root) DestroyImmediate(root.Get());
  }
  file.roots.clear();
  file.activations.clear();
}

// Paths are compared as they were written in the Add call, so "a/../b.json" does not match
// "b.json". An unknown file gives an empty list.
std::vector<GameObject*> SceneLoader::Roots(const std::filesystem::path& file) const {
  std::vector<GameObject*> roots;
  for (const auto& state : files_) {
    if (state->path != file) continue;
    for (const Ref<GameObject>& root : state->roots) {
      if (root) roots.push_back(root.Get());
    }
  }
  return roots;
}

namespace {

// Fields that differ from the type's defaults; all of them for an unregistered type.
json WriteFields(const Component& component, const FieldWriter& writer,
                 const ComponentRegistry& registry) {
  const FieldTable& table = component.Fields();
  const json& defaults = registry.Defaults(table.TypeName());
  json out = json::object();
  for (const FieldInfo& field : table.Fields()) {
    json value;
    field.write(component, value, writer);
    const auto standard = defaults.find(field.name);
    // Values are compared in their JSON form, which works for fields of any type: with a default
    // of 5, a 5 is left out and a 6 is written.
    if (standard != defaults.end() && *standard == value) continue;
    out[field.name] = std::move(value);
  }
  return out;
}

// Produces the keys that BuildObject reads and leaves out what a new object has anyway, such as
// layer 0. A template copy is written out in full, without a "template" key.
json WriteObject(const GameObject& object, const FieldWriter& writer,
                 const ComponentRegistry& registry) {
  json out = {{"name", object.Name()}};
  if (!object.ActiveSelf()) out["active"] = false;
  if (object.Layer() != 0) out["layer"] = object.Layer();
  if (object.Tag() != "Untagged") out["tag"] = object.Tag();
  json transform = WriteFields(object.transform(), writer, registry);
  if (!transform.empty()) out["transform"] = std::move(transform);
  json components = json::array();
  for (const Component* component : object.GetComponents<Component>()) {
    // The transform is among the components but was written under its own key above.
    if (component == &object.transform()) continue;
    if (component->Fields().TypeName() == kRectTransform) {
      // Written even when no field differs, unlike "transform": the key alone makes the reader add
      // the component.
      out["rectTransform"] = WriteFields(*component, writer, registry);
      continue;
    }
    json entry = {{"component", component->Fields().TypeName()}};
    if (!component->Enabled()) entry["enabled"] = false;
    entry.update(WriteFields(*component, writer, registry));
    components.push_back(std::move(entry));
  }
  if (!components.empty()) out["components"] = std::move(components);
  json children = json::array();
  for (const auto& child : object.Children()) {
    // An object queued for destruction is still in the tree, but would come back to life when the
    // file is read.
    if (!child->IsDestroyQueued()) children.push_back(WriteObject(*child, writer, registry));
  }
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

// Chooses the form of a reference: a template's root by its name under "template", any other
// object by its path. Finish has a lookup for each, FindTemplate and ResolvePath.
FieldWriter PathWriter() {
  return FieldWriter([](const GameObject& object, json& out) {
    if (object.IsTemplate() && !object.Parent()) {
      out = {{"template", object.Name()}};
    } else {
      out = object.Path();
    }
  });
}

}  // namespace

// Returns the {"objects": [...]} form that AddScene takes. The pointers in roots must not be null.
json WriteSceneObjects(const std::vector<const GameObject*>& roots,
                       const ComponentRegistry& registry) {
  const FieldWriter writer = PathWriter();
  json objects = json::array();
  for (const GameObject* root : roots) objects.push_back(WriteObject(*root, writer, registry));
  return {{"objects", std::move(objects)}};
}

// Returns a single object without the "objects" list, the form AddTemplate takes.
json WriteSceneObject(const GameObject& root, const ComponentRegistry& registry) {
  // Inside its own file a template's references to itself are paths from its root.
  const FieldWriter writer([&root](const GameObject& object, json& out) {
    bool inside = false;
    // Climbs from the object to its topmost parent and notes whether root is on the way, root
    // itself included. With a root "Cart", its child "Wheel" is written as "Cart/Wheel" and the
    // root as "Cart", while another template "Crate" becomes {"template": "Crate"}.
    for (const GameObject* at = &object; at; at = at->Parent()) inside = inside || at == &root;
    if (inside) {
      out = object.Path();
    } else if (object.IsTemplate() && !object.Parent()) {
      out = {{"template", object.Name()}};
    } else {
      out = object.Path();
    }
  });
  return WriteObject(root, writer, registry);
}

}  // namespace tuft
