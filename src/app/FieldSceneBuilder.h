#pragma once
// The field part of the scene "Game": reads the field's designer data (data/field/) and the
// cut-burst templates (data/particles/) once, before the run starts. The scene file holds the
// ground, the walls, the grass field, the drones' container, the cut-particle controller and the
// main camera's fit, with their physics layers by name; before they wake this gives them what
// the field's data says (sizes, places and colours, which follow from the field's size and the
// arena's walls; the grid; the drone templates) and fits the camera to the field. The game
// controller builds the stage's grid and the drones.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "field/data/FieldSceneData.h"

namespace tuft {

class Grass;
class SawPrefabsSettings;
namespace Utilities::Particles {
class ParticleEffectsControllerData;
}

class FieldSceneBuilder {
 public:
  static constexpr const char* kParticleCatalogue = "particles/field.json";
  static constexpr const char* kParticleTemplates = "particles/templates";

  // Needs the current engine (the templates are its objects). False with one line in `error`
  // naming the file, the JSON path and the problem.
  bool Load(const std::filesystem::path& dataDir, std::string& error);
  // Needs a successful Load and the scene file's objects, not awake yet; a missing one is logged.
  // The game controller generates the stage's grid at its start.
  void Configure() const;

  const FieldData::FieldSceneData& Data() const { return data_; }
  const std::vector<Ref<Grass>>& GrassTemplates() const { return plants_; }

 private:
  void ConfigureCamera() const;
  void ConfigureGround() const;
  void ConfigureWalls() const;

  FieldData::FieldSceneData data_;
  std::vector<Ref<Grass>> plants_;
  std::shared_ptr<SawPrefabsSettings> drones_;
  std::shared_ptr<Utilities::Particles::ParticleEffectsControllerData> particles_;
};

}  // namespace tuft
