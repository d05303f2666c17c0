/*
 * Keeps the sound catalogue between reading the files and handing it to the scene's controller.
 * Load comes first, Configure second and ApplyStoredSwitch last; the two later calls assert that
 * the catalogue has its settings.
 */
#include "app/AudioSceneBuilder.h"

#include <cassert>

#include "audio/SoundSettings.h"
#include "audio/SoundsController.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tuft {

bool AudioSceneBuilder::Load(const std::filesystem::path& dataDir, std::string& error) {
  return SoundCatalogue::Load(dataDir / kCatalogueFile, dataDir / kClipFolder, catalogue_, error);
}

void AudioSceneBuilder::Configure() const {
  assert(catalogue_.settings && "AudioSceneBuilder::Configure needs a successful Load");
  GameObject* object = FindGameObject(kControllerName);
  auto* controller = object ? object->GetComponent<SoundsController>() : nullptr;
  if (!controller) {
    Log::Error(std::string("[AudioSceneBuilder - Configure] No \"") + kControllerName +
               "\" with a SoundsController in the scene: data/scenes/game.json must hold it.");
    return;
  }
  // The controller reads them when it wakes.
  catalogue_.Apply(*controller);
}

void AudioSceneBuilder::ApplyStoredSwitch() const {
  assert(catalogue_.settings && "AudioSceneBuilder::ApplyStoredSwitch needs a successful Load");
  catalogue_.settings->OnLoad();
  // The switch is set to the value it already has: the call is made for what the setter does, not
  // for a new value.
  SoundSettings::SetIsSoundOn(SoundSettings::IsSoundOn());
}

}  // namespace tuft
