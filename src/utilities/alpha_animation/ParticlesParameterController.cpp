/*
 * Moves a particle system's noise strength back and forth in an endless coroutine. Awake looks up
 * the system, Start checks it and the parameter list before launching Swing, and Swing runs until
 * the system is destroyed.
 */
#include "utilities/alpha_animation/ParticlesParameterController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Tasks.h"
#include "engine/time/Time.h"

namespace tuft::Utilities::Components {

void ParticlesParameterController::Awake() {
  particleSystem_ = gameObject().GetComponent<ParticleSystem>();
}

void ParticlesParameterController::Start() {
  if (!particleSystem_) {
    Log::Warning("[ParticlesParameterController - Start] No ParticleSystem on '" +
                 gameObject().Path() + "': nothing is controlled.");
    return;
  }
  if (controlledParameters.empty()) {
    Log::Warning("[ParticlesParameterController - Start] '" + gameObject().Path() +
                 "' has no controlledParameters: nothing is controlled.");
    return;
  }
  // The parameter is passed by value, so later edits to controlledParameters do not reach the
  // running swing.
  StartCoroutine(Swing(particleSystem_, controlledParameters.front()));
}

Routine ParticlesParameterController::Swing(Ref<ParticleSystem> particles,
                                            ControlledParameter parameter) {
  float destination = parameter.MaxValue;
  while (true) {
    ParticleSystem* system = particles.Get();
    if (!system) co_return;
    // Each leg starts from the strength found now, so the first one begins at the effect's own
    // setting and not at MinValue.
    const float start = system->noise.strength;
    float elapsed = 0;
    while (elapsed < parameter.LerpTime) {
      elapsed += Time::DeltaTime();
      // The last step may overshoot: with a LerpTime of 1 and 1.2 elapsed, the clamp makes the
      // curve end at exactly 1.
      const float factor = Mathf::Clamp01(elapsed / parameter.LerpTime);
      if (ParticleSystem* live = particles.Get()) {
        live->noise.strength = start + (destination - start) * parameter.LerpCurve.Evaluate(factor);
      }
      co_yield Wait::NextFrame();
    }
    co_yield Wait::Seconds(kRestSeconds);
    // Exact comparison works because destination is a plain copy of one of these two values.
    destination = destination == parameter.MaxValue ? parameter.MinValue : parameter.MaxValue;
  }
}

// controlledParameters hold response curves, which scene files do not carry yet: set by code.
TUFT_FIELDS(ParticlesParameterController, Component) {}

}  // namespace tuft::Utilities::Components
