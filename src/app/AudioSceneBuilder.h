#pragma once
// The sound part of the scene "Game": reads the sound data (data/audio/sounds.json and the clips
// of data/sounds) before the run starts, and adds the sound controller with its players to the
// scene. Building also applies the stored sound switch, which the options menu does at its
// creation once it is in the scene, and starts the ambient loop at the first frame, which the game
// controller does once it is.
#include <filesystem>
#include <string>

#include "audio/SoundCatalogue.h"

namespace tuft {

class Scene;

class AudioSceneBuilder {
 public:
  static constexpr const char* kCatalogueFile = "audio/sounds.json";
  static constexpr const char* kClipFolder = "sounds";

  // False with one line in `error` naming the file, the JSON path and the problem.
  bool Load(const std::filesystem::path& dataDir, std::string& error);
  // Needs a successful Load. The controller registers itself as the sound singleton.
  void Build(Scene& scene) const;

  const SoundCatalogue& Catalogue() const { return catalogue_; }

 private:
  SoundCatalogue catalogue_;
};

}  // namespace tuft
