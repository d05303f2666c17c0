#pragma once
// Recolouring a particle effect at run time.
#include "engine/core/Math.h"

namespace tuft {
class ParticleSystem;
}

namespace tuft::Utilities::AlphaAnimation {

class ParticleSystemUtils {
 public:
  // Particles take `color` over their whole life and fade from opaque at birth to transparent at
  // death (the colour-over-lifetime module is switched on for it); the live ones take `color`,
  // at 8 bits a channel, as their start colour.
  static void SetColor(ParticleSystem& particleSystem, Color color);
};

}  // namespace tuft::Utilities::AlphaAnimation
