#pragma once
// The physics layers of the field and which of them touch: blades (static triggers) meet only
// saws and bonus effects, saws bounce off walls and each other, bonus pickups roll on the ground
// and bounce off the walls, and the ground is otherwise for the touch ray alone. Layers are project settings; Install names the missing ones on the first free
// indices from 8 and is safe to call again.
#include <string_view>

#include "engine/physics/LayerMask.h"

namespace tuft {

class FieldLayers {
 public:
  static constexpr std::string_view kSaw = "Saw";
  static constexpr std::string_view kGrass = "Grass";
  static constexpr std::string_view kGround = "Ground";
  static constexpr std::string_view kBusterEffects = "BusterEffects";
  static constexpr std::string_view kWalls = "Walls";
  static constexpr std::string_view kBonus = "Bonus";

  // False (logged) when no free layer is left for a missing name.
  static bool Install();

  // The layer's index, or -1 before Install.
  static int Layer(std::string_view name);
  static LayerMask Mask(std::string_view name) { return LayerMask::Of(Layer(name)); }
};

}  // namespace tuft
