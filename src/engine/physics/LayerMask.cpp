/*
 * Builds masks from layer names and passes name lookups on to the Layers table, so a result
 * follows the names set when it is called.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

namespace tuft {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names) {
    int layer = Layers::NameToLayer(name);
    if (layer < 0) {
      Log::Warning("LayerMask: no layer is named '" + std::string(name) + "'; it is left out.");
      continue;
    }
    // "Water" on layer 4 adds 16; repeating a name changes nothing.
    mask.value |= std::uint32_t{1} << layer;
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return Layers::LayerToName(layer); }

}  // namespace tuft
