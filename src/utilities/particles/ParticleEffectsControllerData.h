#pragma once
// The catalogue of particle effect templates: what ParticleEffectsController plays by name, and
// where the field's cut-particle controller finds its emitters. Designer data, loaded once.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "utilities/particles/ParticleSettings.h"

namespace tuft::Utilities::Particles {

class ParticleEffectsControllerData : public Object {
 public:
  using Object::Object;
  ParticleEffectsControllerData(const ParticleEffectsControllerData&) = delete;

  std::vector<ParticleSettings> defaultParticles;

  const std::vector<ParticleSettings>& DefaultParticles() const { return defaultParticles; }
  // The first entry whose template is named `name`, or nullptr.
  const ParticleSettings* Find(std::string_view name) const;

  // Reads a catalogue file, {"defaultParticles": [{"system": name, "cooldown": seconds}]}, and
  // builds each named template from `templateFolder`/<name>.json (ParticleTemplateLoader).
  // Names are unique. Nullptr with `error` set to one line naming the file, the JSON path and the
  // problem; no template is left behind then.
  static std::shared_ptr<ParticleEffectsControllerData> Load(
      const std::filesystem::path& catalogueFile, const std::filesystem::path& templateFolder,
      std::string& error);
};

}  // namespace tuft::Utilities::Particles
