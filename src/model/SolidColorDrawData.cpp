/*
 * Answers every cell with the designer's colour and records it as handed out, which is what
 * CheckChanges compares against.
 */
#include "model/SolidColorDrawData.h"

namespace tuft {

Color SolidColorDrawData::GrassColor(std::int32_t /*i*/, std::int32_t /*j*/) {
  if (currentMainGrassColor_ != mainGrassColor) currentMainGrassColor_ = mainGrassColor;
  return mainGrassColor;
}

Color SolidColorDrawData::ParticleColor(std::int32_t /*i*/, std::int32_t /*j*/) {
  if (currentParticleColor_ != particleColor) currentParticleColor_ = particleColor;
  return particleColor;
}

std::vector<Color> SolidColorDrawData::AllGrassColors() { return {mainGrassColor}; }

// The records are left as they are, so the events repeat on each call until the new colour is
// asked for.
void SolidColorDrawData::CheckChanges() {
  if (currentMainGrassColor_ != mainGrassColor) TriggerGrassColorChanged(*this);
  if (currentParticleColor_ != particleColor) TriggerParticleColorChanged(*this);
}

}  // namespace tuft
