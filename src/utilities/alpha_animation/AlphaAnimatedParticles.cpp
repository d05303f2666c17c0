/*
 * Reads and fades a particle effect by editing the alpha keys of its lifetime gradient; without an
 * effect, reads give white and writes do nothing.
 */
#include "utilities/alpha_animation/AlphaAnimatedParticles.h"

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/core/Fields.h"
#include "utilities/alpha_animation/DrawingLookup.h"

namespace tuft::Utilities::AlphaAnimation {

ParticleSystem* AlphaAnimatedParticles::Drawing() {
  return FindDrawing(*this, particleEffect, "AlphaAnimatedParticles", "ParticleSystem");
}

tuft::Color AlphaAnimatedParticles::Color() {
  ParticleSystem* drawing = Drawing();
  if (!drawing) return tuft::Color::White();
  const Gradient& gradient = drawing->colorOverLifetime.color;
  const auto& colors = gradient.ColorKeys();
  const auto& alphas = gradient.AlphaKeys();
  tuft::Color color = colors.empty() ? tuft::Color::White() : colors.front().color;
  // An empty key list stands for opaque; one key is its own second key.
  color.a = alphas.empty() ? 1.0f : alphas[alphas.size() > 1 ? 1 : 0].alpha;
  return color;
}

void AlphaAnimatedParticles::SetColor(tuft::Color color) {
  ParticleSystem* drawing = Drawing();
  if (!drawing) return;
  // Edits a copy, which takes effect only when assigned back at the end.
  Gradient gradient = drawing->colorOverLifetime.color;
  std::vector<GradientAlphaKey> alphas = gradient.AlphaKeys();
  // Writing `i + 1 < size()` avoids `size() - 1`, which would wrap around for an empty list.
  // Alphas 0, 1, 1, 0 with a new alpha of 0.5 become 0, 0.5, 0.5, 0.
  for (std::size_t i = 1; i + 1 < alphas.size(); ++i) alphas[i].alpha = color.a;
  gradient.SetKeys(gradient.ColorKeys(), std::move(alphas));
  gradient.SetMode(GradientMode::Blend);
  drawing->colorOverLifetime.color = gradient;
}


TUFT_FIELDS(AlphaAnimatedParticles, Renderable) { fields.Field("particleEffect", &AlphaAnimatedParticles::particleEffect); }

}  // namespace tuft::Utilities::AlphaAnimation
