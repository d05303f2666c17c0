/*
 * Searches one stage's set in list order, treating a negative or too large stage as missing and
 * passing over references that resolve to nothing.
 */
#include "field/SawPrefabsSettings.h"

#include "field/Saw.h"

namespace tuft {

const Saw* SawPrefabsSettings::Find(UpgradeType type, std::int32_t stage) const {
  if (stage < 0 || static_cast<std::size_t>(stage) >= prefabsSetForStages.size()) return nullptr;
  for (const Ref<Saw>& ref : prefabsSetForStages[static_cast<std::size_t>(stage)].sawsOnStage) {
    if (const Saw* saw = ref.Get(); saw && saw->type == type) return saw;
  }
  return nullptr;
}

}  // namespace tuft
