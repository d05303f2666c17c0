#pragma once
// Swings a particle effect's noise strength between two values for ever: a leg of LerpTime
// seconds along LerpCurve towards MaxValue, ten seconds of rest, a leg back towards MinValue,
// rest, and again (seconds of game time). Only the first ControlledParameter is used, and only
// for the noise strength: FloatParameterPath is kept for the designers' notes.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tasks/Routine.h"

namespace tuft {
class ParticleSystem;
}

namespace tuft::Utilities::Components {

struct ControlledParameter {
  std::string FloatParameterPath;
  float MinValue = 0;
  float MaxValue = 1;
  float LerpTime = 1;  // seconds of game time per leg
  AnimationCurve LerpCurve = AnimationCurve::Linear(0, 0, 1, 1);
};

class ParticlesParameterController final : public Component {
  TUFT_COMPONENT(ParticlesParameterController)
 public:
  ParticlesParameterController() { UseFrameHooks(0); }

  std::vector<ControlledParameter> controlledParameters;

  void Awake() override;
  void Start() override;

  // The pause between two legs, seconds of game time.
  static constexpr float kRestSeconds = 10;

 private:
  static Routine Swing(Ref<ParticleSystem> particles, ControlledParameter parameter);

  Ref<ParticleSystem> particleSystem_;
};

}  // namespace tuft::Utilities::Components
