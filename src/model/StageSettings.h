#pragma once
// One stage (field) of the game: how its blades and cut bursts are coloured, its permanent income
// multiplier and the surroundings shown while it is current. The game controller keeps one per
// stage, index = stage number; the draw settings asset is shared with whoever shows the stage.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "model/DrawSettingsData.h"

namespace tuft {

struct StageSettings {
  std::shared_ptr<DrawSettingsData> drawSettings;
  float stageMultiplier = 1.0f;
  Ref<GameObject> fieldObject;  // may be none
};

}  // namespace tuft
