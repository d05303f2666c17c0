/*
 * Turns the data folder's JSON into live objects and gathers what goes wrong as lines of text in
 * the caller's `errors`. A load runs in stages: animator controllers go into a shared library,
 * particle effects become templates, and a SceneLoader set up by Prepare takes in files and builds
 * them in Finish, which Keep wraps. LoadTemplates has to run before LoadGameScene, since scene
 * objects may use the templates and animations it leaves behind. CheckSceneData runs the same
 * stages in one go, adds the test for objects the program looks up, and destroys what it built
 * when the data passes.
 */
#include "app/SceneData.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/AudioSceneBuilder.h"
#include "app/BoosterSceneBuilder.h"
#include "app/ComponentTypes.h"
#include "app/GameSceneBuilder.h"
#include "app/PanelSceneBuilder.h"
#include "app/ProgressSceneBuilder.h"
#include "app/SceneBuilder.h"
#include "app/ShopSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/Layers.h"
#include "engine/render/AnimationData.h"
#include "engine/text/Localization.h"
#include "field/FieldLayers.h"
#include "utilities/particles/ParticleTemplateLoader.h"

namespace tuft {

// One row stands for one object and component pair, so a path repeats when several components are
// needed: "Wall West" has a row for its BoxCollider and another for its ShapeRenderer. A new
// lookup by path in the program needs a row here, or CheckSceneData will pass a scene that lacks
// the object. The list is built on the first call and shared afterwards.
const std::vector<SceneData::RequiredObject>& SceneData::RequiredObjects() {
  // The builders' and the app's lookups (SceneComponent and FindGameObject), in one list.
  static const std::vector<RequiredObject> objects = {
      {SceneBuilder::kCameraName, "Camera"},
      {SceneBuilder::kCameraName, "FieldCameraFit"},
      {SceneBuilder::kFrameCounterName, "FrameCounterText"},
      {"Interface Fit", "InterfaceFit"},
      {AudioSceneBuilder::kControllerName, "SoundsController"},
      {ShopSceneBuilder::kReachabilityObjectName, "ReachabilityMonitor"},
      {ShopSceneBuilder::kShopObjectName, "ShopManager"},
      {ShopSceneBuilder::kShopObjectName, "DesktopPurchaseStore"},
      {"GrassFieldParticleController", "GrassFieldParticleController"},
      {"GrassField", "GrassField"},
      {"DronesContainer", "DronesContainer"},
      {"Ground", "ShapeRenderer"},
      {"Wall West", "BoxCollider"},
      {"Wall West", "ShapeRenderer"},
      {"Wall East", "BoxCollider"},
      {"Wall East", "ShapeRenderer"},
      {"Wall South", "BoxCollider"},
      {"Wall South", "ShapeRenderer"},
      {"Wall North", "BoxCollider"},
      {"Wall North", "ShapeRenderer"},
      {BoosterSceneBuilder::kHudCanvasName, ""},
      {ProgressSceneBuilder::kGlobalLevelName, "LevelController"},
      {ProgressSceneBuilder::kOfflineIncomeName, "OfflineIncomeController"},
      {PanelSceneBuilder::kWindowCanvasName, ""},
      {PanelSceneBuilder::kCanvasName, "UpgradePanel"},
      {GameSceneBuilder::kMoneyName, "CurrencyManager"},
      {GameSceneBuilder::kControllerName, "GameController"},
  };
  return objects;
}

std::vector<std::filesystem::path> SceneData::JsonFiles(const std::filesystem::path& dataDir,
                                                        const char* folder) {
  std::vector<std::filesystem::path> files;
  // Passing an error code makes a missing folder give an empty range instead of throwing, so a
  // data set without, say, animations is valid.
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / folder, failure)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  // Directory iteration has no defined order; sorting keeps load order and the order of error
  // lines the same on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

// The library is emptied first, so a second load replaces the controllers instead of adding to
// them. A file with a problem does not stop the loop: the remaining files are still read, and
// their problems are reported in the same call.
bool LoadAnimations(const std::filesystem::path& dataDir, std::vector<std::string>& errors) {
  AnimationLibrary::Clear();
  bool ok = true;
  for (const std::filesystem::path& file :
       SceneData::JsonFiles(dataDir, SceneData::kAnimationsFolder)) {
    nlohmann::json content;
    std::string problem;
    FieldReader reader;
    if (!ReadJsonFile(file, content, problem)) {
      // A file that cannot be read or parsed is reported through the same reader, with an empty
      // path, so the loop below formats both kinds of problem. Success is judged by the reader's
      // errors, not by whether a controller came back.
      reader.ErrorAt("", problem);
    } else if (auto controller = AnimatorControllerFromJson(content, reader)) {
      AnimationLibrary::Add(std::move(controller));
    }
    for (const auto& [path, what] : reader.Errors()) {
      errors.push_back(file.string() + ": " + (path.empty() ? "" : path + " ") + what);
      ok = false;
    }
  }
  return ok;
}

namespace {

std::filesystem::path GameSceneFile(const std::filesystem::path& dataDir) {
  return dataDir / SceneData::kScenesFolder / SceneData::kGameSceneFile;
}

std::string Translate(const std::string& term, const std::string& fallback) {
  return Localization::Instance().TranslateOr(term, fallback);
}

// Every loader reads texts in the current language and layers by their names; the field's layers
// are named first (again, harmlessly, after the field part named them), as templates use them.
void Prepare(SceneLoader& loader, const std::filesystem::path& dataDir) {
  FieldLayers::Install();
  loader.SetTranslator(Translate);
  loader.SetDataFolder(dataDir);
  loader.SetLayerNames([](std::string_view name) { return Layers::NameToLayer(name); });
}

// The particle effects of data/particles/templates/, as templates named after their files, so
// that the template files' objects can take copies of them.
bool LoadParticleTemplates(const std::filesystem::path& dataDir, std::vector<std::string>& errors,
                           std::vector<GameObject*>& made) {
  bool ok = true;
  for (const std::filesystem::path& file :
       SceneData::JsonFiles(dataDir, SceneData::kParticleTemplatesFolder)) {
    std::string error;
    // The template's name is the file name without its extension: "Dust.json" would become "Dust".
    ParticleSystem* system = Utilities::Particles::ParticleTemplateLoader::Load(
        file, file.stem().string(), error);
    if (system) {
      made.push_back(&system->gameObject());
    } else {
      errors.push_back(error);
      ok = false;
    }
  }
  return ok;
}

// Finish does the building, so the files must have been added and Prepare called before this. The
// loader's errors are appended, leaving lines from earlier stages in place.
bool Keep(SceneLoader& loader, std::vector<std::string>& errors,
          const std::function<void()>& beforeWake = {}) {
  const bool ok = loader.Finish(beforeWake);
  errors.insert(errors.end(), loader.Errors().begin(), loader.Errors().end());
  return ok;
}

// Meaningful only after Finish has succeeded, which is why callers chain it behind Keep with &&.
// Otherwise one broken file would also be reported as a set of missing templates.
bool HasRequiredTemplates(const SceneLoader& loader, const std::filesystem::path& dataDir,
                          std::vector<std::string>& errors) {
  bool ok = true;
  for (const char* name : SceneData::kRequiredTemplates) {
    if (loader.FindTemplate(name)) continue;
    errors.push_back((dataDir / SceneData::kTemplatesFolder).string() + ": no template \"" + name +
                     "\"; the game clones it, so a file there must have a root of that name");
    ok = false;
  }
  return ok;
}

// The object at a scene path among the file's roots, or null.
const GameObject* FindInRoots(const std::vector<GameObject*>& roots, std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const GameObject* root : roots) {
    // Roots may share a name, so a root whose children do not match the rest of the path is passed
    // over and the search goes on with the next one.
    if (root->Name() != first) continue;
    if (slash == std::string_view::npos) return root;
    const GameObject* at = root;
    std::string_view rest = path.substr(slash + 1);
    // Walks down one name per turn. For "A/B/C" the root is A and `rest` is "B/C": the first turn
    // finds B and leaves "C", the second finds C and stops because no slash is left. A missing
    // child makes `at` null and ends the walk.
    while (at) {
      const std::size_t next = rest.find('/');
      at = at->FindChild(std::string(rest.substr(0, next)));
      if (next == std::string_view::npos) break;
      rest = rest.substr(next + 1);
    }
    if (at) return at;
  }
  return nullptr;
}

bool HasRequiredObjects(const SceneLoader& loader, const std::filesystem::path& file,
                        std::vector<std::string>& errors) {
  const std::vector<GameObject*> roots = loader.Roots(file);
  bool ok = true;
  for (const SceneData::RequiredObject& required : SceneData::RequiredObjects()) {
    const GameObject* object = FindInRoots(roots, required.path);
    bool found = object != nullptr;
    // An empty type needs no component, so finding the object is enough. Otherwise the components
    // are compared by their registered type name, the text used in RequiredObjects.
    if (found && *required.type) {
      found = false;
      for (const Component* component : object->GetComponents<Component>()) {
        found = found || component->Fields().TypeName() == required.type;
      }
    }
    if (found) continue;
    errors.push_back(file.string() + ": lacks \"" + required.path + "\"" +
                     (*required.type ? std::string(" (") + required.type + ")" : "") +
                     ": the game hands that object values of other data files, so the scene "
                     "must hold it");
    ok = false;
  }
  return ok;
}

}  // namespace

bool LoadTemplates(const std::filesystem::path& dataDir, std::vector<std::string>& errors) {
  // Animations and particle templates must exist before the template files are built, since those
  // refer to them. A failed stage returns at once, so problems in later stages show up only after
  // the earlier ones are mended.
  if (!LoadAnimations(dataDir, errors)) return false;
  std::vector<GameObject*> particles;
  if (!LoadParticleTemplates(dataDir, errors, particles)) return false;
  SceneLoader loader(GameComponentTypes());
  Prepare(loader, dataDir);
  for (const std::filesystem::path& file : SceneData::TemplateFiles(dataDir)) {
    loader.AddTemplateFile(file);
  }
  return Keep(loader, errors) && HasRequiredTemplates(loader, dataDir, errors);
}

// Expects LoadTemplates to have run, as it loads neither animations nor templates itself. It does
// not test RequiredObjects either; that happens in CheckSceneData.
bool LoadGameScene(const std::filesystem::path& dataDir, Scene& scene,
                   std::vector<std::string>& errors, const std::function<void()>& beforeWake) {
  SceneLoader loader(GameComponentTypes());
  Prepare(loader, dataDir);
  loader.AddSceneFile(GameSceneFile(dataDir), scene);
  return Keep(loader, errors, beforeWake);
}

bool CheckSceneData(const std::filesystem::path& dataDir, std::vector<std::string>& errors) {
  // Building objects needs a current engine, so one is made when the caller has none. It is
  // declared first and therefore destroyed last, after the loader that works with it.
  std::unique_ptr<Engine> own;
  if (!Engine::HasCurrent()) own = std::make_unique<Engine>();
  // The result is kept instead of returned, so that particle, template and scene files are still
  // read and their problems reported in the same run.
  const bool animations = LoadAnimations(dataDir, errors);
  std::vector<GameObject*> particles;
  const bool effects = LoadParticleTemplates(dataDir, errors, particles);
  SceneLoader loader(GameComponentTypes());
  Prepare(loader, dataDir);
  const std::vector<std::filesystem::path> templates = SceneData::TemplateFiles(dataDir);
  for (const std::filesystem::path& file : templates) loader.AddTemplateFile(file);
  loader.AddSceneFile(GameSceneFile(dataDir), Engine::Current().Scenes().TemplateScene());
  // The && chain skips the searches for required names when building failed, while the two earlier
  // results come last because their errors are already in the list.
  const bool ok =
      Keep(loader, errors) && HasRequiredTemplates(loader, dataDir, errors) &&
      HasRequiredObjects(loader, GameSceneFile(dataDir), errors) && animations && effects;
  if (ok) {
    for (GameObject* root : loader.Roots(GameSceneFile(dataDir))) DestroyImmediate(root);
    for (const std::filesystem::path& file : templates) {
      for (GameObject* root : loader.Roots(file)) DestroyImmediate(root);
    }
  }
  // The particle templates were made outside the loader, so its roots do not include them and they
  // are destroyed here, whether or not the check passed.
  for (GameObject* root : particles) DestroyImmediate(root);
  return ok;
}

}  // namespace tuft
