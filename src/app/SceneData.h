#pragma once
// The designer's scene and templates: data/scenes/game.json and every data/templates/*.json,
// built by the scene loader from the registered component types.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tuft {

class Scene;

namespace SceneData {
inline constexpr const char* kScenesFolder = "scenes";
inline constexpr const char* kGameSceneFile = "game.json";
inline constexpr const char* kTemplatesFolder = "templates";
inline constexpr const char* kAnimationsFolder = "animations";
inline constexpr const char* kParticleTemplatesFolder = "particles/templates";

// Templates the game clones by name, beyond those the scene file names.
inline constexpr const char* kRequiredTemplates[] = {
    "Reward Window",           "OK Window",  "Upgrade Button", "Restart Upgrade Button",
    "Purchase Upgrade Button", "Rate Window", "Toast Canvas"};

// A scene object the program looks up by its path to hand it the values of other data files; a
// type of "" asks for the object alone.
struct RequiredObject {
  const char* path;
  const char* type;
};
// Every such object of the game scene, which `check-data` asks the scene file for.
const std::vector<RequiredObject>& RequiredObjects();

// The JSON files of a folder below the data folder, sorted by name; none when it is missing.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dataDir,
                                             const char* folder);
inline std::vector<std::filesystem::path> TemplateFiles(const std::filesystem::path& dataDir) {
  return JsonFiles(dataDir, kTemplatesFolder);
}
}  // namespace SceneData

// Loads the animator controllers of data/animations/ into the library, replacing what it held.
bool LoadAnimations(const std::filesystem::path& dataDir, std::vector<std::string>& errors);
// Builds every template file's tree as a template (after the animations), once a run (templates
// outlive scene loads). False, with every problem in `errors` (one line each) and nothing kept,
// when any file has one.
bool LoadTemplates(const std::filesystem::path& dataDir, std::vector<std::string>& errors);
// Builds the game scene file's objects in `scene`, in the same way; `beforeWake` runs once they
// are built and linked and before any of them wakes (not at all when the file has a problem).
bool LoadGameScene(const std::filesystem::path& dataDir, Scene& scene,
                   std::vector<std::string>& errors,
                   const std::function<void()>& beforeWake = {});

// The same checks without starting the game: the scene is built as templates, so no game code
// runs, and everything is thrown away again. Appends every problem to `errors`.
bool CheckSceneData(const std::filesystem::path& dataDir, std::vector<std::string>& errors);

}  // namespace tuft
