#pragma once
// The drone templates, per stage: the container looks up a drone upgrade's template in the set of
// the stage it is asked for. Templates are objects of no loaded scene; the asset only points at
// them.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "model/UpgradeType.h"

namespace tuft {

class Saw;

struct PrefabsSetForStage {
  std::vector<Ref<Saw>> sawsOnStage;
};

class SawPrefabsSettings : public Object {
 public:
  using Object::Object;
  SawPrefabsSettings(const SawPrefabsSettings&) = delete;
  SawPrefabsSettings& operator=(const SawPrefabsSettings&) = delete;

  std::vector<PrefabsSetForStage> prefabsSetForStages;

  // The first template of that type in the stage's set; null when the stage or template is
  // missing.
  const Saw* Find(UpgradeType type, std::int32_t stage) const;
};

}  // namespace tuft
