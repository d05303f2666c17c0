/*
 * Runs the two designer commands and returns their exit codes. The data check is passed straight
 * to the game class; the dump prepares a headless game, turns its active scene into JSON and sends
 * that to a file or the given stream.
 */
#include "app/DataCommands.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ComponentTypes.h"
#include "app/GameApp.h"
#include "app/SceneData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"

namespace tuft {

int RunCheckData(const AppOptions& options, std::ostream& out) {
  return GameApp::CheckData(options, out);
}

int RunSceneDump(const AppOptions& options, std::ostream& out) {
  AppOptions headless = options;
  headless.headless = true;
  GameApp app(headless);
  if (const int prepared = app.Prepare(); prepared != kExitOk) return prepared;
  std::vector<const GameObject*> roots;
  for (const auto& root : Engine::Current().Scenes().ActiveScene().Roots()) {
    // Objects already queued for destruction still stand among the roots; they are left out.
    if (!root->IsDestroyQueued()) roots.push_back(root.get());
  }
  const std::string text = WriteSceneObjects(roots, GameComponentTypes()).dump(2) + "\n";
  if (!options.sceneDumpFile) {
    out << text;
    return kExitOk;
  }
  std::ofstream file(*options.sceneDumpFile, std::ios::binary | std::ios::trunc);
  file << text;
  // Flushing before the test also catches errors held back by buffering; a failed open shows up
  // here too.
  if (!file.flush()) {
    Log::Error("Cannot write the scene to " + options.sceneDumpFile->string() +
               "; is the folder there and writable?");
    return kExitFailure;
  }
  out << "Wrote the scene to " << options.sceneDumpFile->string() << ".\n";
  return kExitOk;
}

}  // namespace tuft
