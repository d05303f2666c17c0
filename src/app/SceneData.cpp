#include "app/SceneData.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/ComponentTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/render/AnimationData.h"
#include "engine/text/Localization.h"

namespace tuft {

std::vector<std::filesystem::path> SceneData::JsonFiles(const std::filesystem::path& dataDir,
                                                        const char* folder) {
  std::vector<std::filesystem::path> files;
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / folder, failure)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool LoadAnimations(const std::filesystem::path& dataDir, std::vector<std::string>& errors) {
  AnimationLibrary::Clear();
  bool ok = true;
  for (const std::filesystem::path& file :
       SceneData::JsonFiles(dataDir, SceneData::kAnimationsFolder)) {
    nlohmann::json content;
    std::string problem;
    FieldReader reader;
    if (!ReadJsonFile(file, content, problem)) {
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

bool Keep(SceneLoader& loader, std::vector<std::string>& errors,
          const std::function<void()>& beforeWake = {}) {
  const bool ok = loader.Finish(beforeWake);
  errors.insert(errors.end(), loader.Errors().begin(), loader.Errors().end());
  return ok;
}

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

}  // namespace

bool LoadTemplates(const std::filesystem::path& dataDir, std::vector<std::string>& errors) {
  if (!LoadAnimations(dataDir, errors)) return false;
  SceneLoader loader(GameComponentTypes());
  loader.SetTranslator(Translate);
  loader.SetDataFolder(dataDir);
  for (const std::filesystem::path& file : SceneData::TemplateFiles(dataDir)) {
    loader.AddTemplateFile(file);
  }
  return Keep(loader, errors) && HasRequiredTemplates(loader, dataDir, errors);
}

bool LoadGameScene(const std::filesystem::path& dataDir, Scene& scene,
                   std::vector<std::string>& errors, const std::function<void()>& beforeWake) {
  SceneLoader loader(GameComponentTypes());
  loader.SetTranslator(Translate);
  loader.SetDataFolder(dataDir);
  loader.AddSceneFile(GameSceneFile(dataDir), scene);
  return Keep(loader, errors, beforeWake);
}

bool CheckSceneData(const std::filesystem::path& dataDir, std::vector<std::string>& errors) {
  std::unique_ptr<Engine> own;
  if (!Engine::HasCurrent()) own = std::make_unique<Engine>();
  const bool animations = LoadAnimations(dataDir, errors);
  SceneLoader loader(GameComponentTypes());
  loader.SetTranslator(Translate);
  loader.SetDataFolder(dataDir);
  const std::vector<std::filesystem::path> templates = SceneData::TemplateFiles(dataDir);
  for (const std::filesystem::path& file : templates) loader.AddTemplateFile(file);
  loader.AddSceneFile(GameSceneFile(dataDir), Engine::Current().Scenes().TemplateScene());
  const bool ok =
      Keep(loader, errors) && HasRequiredTemplates(loader, dataDir, errors) && animations;
  if (ok) {
    for (GameObject* root : loader.Roots(GameSceneFile(dataDir))) DestroyImmediate(root);
    for (const std::filesystem::path& file : templates) {
      for (GameObject* root : loader.Roots(file)) DestroyImmediate(root);
    }
  }
  return ok;
}

}  // namespace tuft
