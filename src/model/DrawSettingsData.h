#pragma once
// A stage's colouring asset: the colour of the blade of every grid cell and of its cut burst.
// The grass field asks for colours when it builds or recolours its grid, and listens to the two
// change events of the current stage's asset. Cells are (i, j): column i along world x, row j
// along world z, both from 0.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tuft {

class DrawSettingsData : public Object {
 public:
  using Object::Object;
  DrawSettingsData(const DrawSettingsData&) = delete;
  DrawSettingsData& operator=(const DrawSettingsData&) = delete;

  // Raised by CheckChanges, with this asset, when a designer colour changed since its hand-out.
  Event<DrawSettingsData&> GrassColorChanged;
  Event<DrawSettingsData&> ParticleColorChanged;

  virtual Color GrassColor(std::int32_t i, std::int32_t j) = 0;
  virtual Color ParticleColor(std::int32_t i, std::int32_t j) = 0;
  // Every colour GrassColor can return, each once (exact equality), in first-seen order.
  virtual std::vector<Color> AllGrassColors() = 0;
  virtual void CheckChanges() = 0;

  // Reads a draw settings file of the designer: {"name", "kind": "solid", "mainGrassColor",
  // "particleColor"} with colours as "#RRGGBB" or "#RRGGBBAA", or {"name", "kind": "texture",
  // "mainGrassTexture", "particleTexture"} with PNG files relative to `dataDir`. Nullptr with
  // `error` set to one line naming the file, the JSON path and the problem.
  static std::shared_ptr<DrawSettingsData> Load(const std::filesystem::path& file,
                                                const std::filesystem::path& dataDir,
                                                std::string& error);

 protected:
  void TriggerGrassColorChanged(DrawSettingsData& target) { GrassColorChanged.Invoke(target); }
  void TriggerParticleColorChanged(DrawSettingsData& target) {
    ParticleColorChanged.Invoke(target);
  }
};

}  // namespace tuft
