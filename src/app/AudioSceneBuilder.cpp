#include "app/AudioSceneBuilder.h"

#include <cassert>

#include "app/SceneLookup.h"
#include "audio/SoundSettings.h"
#include "audio/SoundsController.h"

namespace tuft {

bool AudioSceneBuilder::Load(const std::filesystem::path& dataDir, std::string& error) {
  return SoundCatalogue::Load(dataDir / kCatalogueFile, dataDir / kClipFolder, catalogue_, error);
}

void AudioSceneBuilder::Configure() const {
  assert(catalogue_.settings && "AudioSceneBuilder::Configure needs a successful Load");
  auto* controller =
      SceneComponent<SoundsController>(kControllerName, "AudioSceneBuilder - Configure");
  if (!controller) return;
  // The controller reads them when it wakes.
  catalogue_.Apply(*controller);
}

void AudioSceneBuilder::ApplyStoredSwitch() const {
  assert(catalogue_.settings && "AudioSceneBuilder::ApplyStoredSwitch needs a successful Load");
  catalogue_.settings->OnLoad();
  SoundSettings::SetIsSoundOn(SoundSettings::IsSoundOn());
}

}  // namespace tuft
