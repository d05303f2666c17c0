#pragma once
// A particle effect, through its colour-over-lifetime gradient: the colour read is the gradient's
// colour and the alpha of its second alpha key; a write sets every inner alpha key (all but the
// first and the last) to the new alpha and blends between keys. The gradient's colour is never
// written, and a gradient of two alpha keys has no inner key, so its particles keep their fade.
#include "engine/core/Object.h"
#include "utilities/alpha_animation/Renderable.h"

namespace tuft {
class ParticleSystem;
}

namespace tuft::Utilities::AlphaAnimation {

class AlphaAnimatedParticles final : public Renderable {
  TUFT_COMPONENT(AlphaAnimatedParticles)
 public:
  AlphaAnimatedParticles() = default;

  // Found on the adapter's own object on first use unless set.
  Ref<ParticleSystem> particleEffect;

  tuft::Color Color() override;
  void SetColor(tuft::Color color) override;

 private:
  ParticleSystem* Drawing();
};

}  // namespace tuft::Utilities::AlphaAnimation
