/*
 * Tints a particle system through its colour-over-lifetime gradient and the start colour of its
 * live particles.
 */
#include "utilities/alpha_animation/ParticleSystemUtils.h"

#include "engine/render/Color32.h"
#include "engine/render/ParticleSystem.h"

namespace tuft::Utilities::AlphaAnimation {

void ParticleSystemUtils::SetColor(ParticleSystem& particleSystem, Color color) {
  particleSystem.colorOverLifetime.enabled = true;
  // A single colour key keeps the tint constant, so only the alpha keys change over a particle's
  // life.
  particleSystem.colorOverLifetime.color =
      Gradient({GradientColorKey(color, 0)}, {GradientAlphaKey(1, 0), GradientAlphaKey(0, 1)});
  const Color start = Color32::From(color).ToColor();
  for (Particle& particle : particleSystem.Particles()) particle.startColor = start;
}

}  // namespace tuft::Utilities::AlphaAnimation
