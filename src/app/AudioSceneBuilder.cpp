#include "app/AudioSceneBuilder.h"

#include <cassert>

#include "app/AmbientLoopStart.h"
#include "audio/SoundSettings.h"
#include "audio/SoundsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tuft {

bool AudioSceneBuilder::Load(const std::filesystem::path& dataDir, std::string& error) {
  return SoundCatalogue::Load(dataDir / kCatalogueFile, dataDir / kClipFolder, catalogue_, error);
}

void AudioSceneBuilder::Build(Scene& scene) const {
  assert(catalogue_.settings && "AudioSceneBuilder::Build needs a successful Load");
  // Inactive until its designer fields are in: the controller reads them when it wakes.
  GameObject* object = GameObject::Create("SoundsController", &scene);
  object->SetActive(false);
  catalogue_.Apply(*object->AddComponent<SoundsController>());
  object->SetActive(true);
  catalogue_.settings->OnLoad();
  SoundSettings::SetIsSoundOn(SoundSettings::IsSoundOn());

  GameObject::Create("Ambient Sound", &scene)->AddComponent<AmbientLoopStart>();
}

}  // namespace tuft
