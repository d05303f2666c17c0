#pragma once
// The sound part of the scene "Game": reads the sound data (data/audio/sounds.json and the clips
// of data/sounds) before the run starts and gives it to the scene file's sound controller before
// the controller wakes; the controller's players come with the catalogue. Once the scene is
// awake it applies the stored sound switch, which the options menu does at its creation once it
// is in the scene. The scene file's "Ambient Sound" starts the ambient loop at the first frame,
// which the game controller does once it is.
#include <filesystem>
#include <string>

#include "audio/SoundCatalogue.h"

namespace tuft {

class AudioSceneBuilder {
 public:
  static constexpr const char* kCatalogueFile = "audio/sounds.json";
  static constexpr const char* kClipFolder = "sounds";
  static constexpr const char* kControllerName = "SoundsController";

  // False with one line in `error` naming the file, the JSON path and the problem.
  bool Load(const std::filesystem::path& dataDir, std::string& error);
  // Needs a successful Load and the scene file's controller, not awake yet (a missing one is
  // logged). The controller registers itself as the sound singleton when it wakes.
  void Configure() const;
  // Once the scene is awake.
  void ApplyStoredSwitch() const;

  const SoundCatalogue& Catalogue() const { return catalogue_; }

 private:
  SoundCatalogue catalogue_;
};

}  // namespace tuft
