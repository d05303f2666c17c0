/*
 * Runs a repeating coroutine from enable to disable that moves a position along the gradient and
 * writes the sampled colour to the renderer's material. Without a renderer the loop still runs but
 * writes nothing.
 */
#include "utilities/alpha_animation/MaterialColorChanger.h"

#include <algorithm>
#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/GradientField.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Tasks.h"
#include "engine/time/Time.h"
#include "utilities/CoroutineUtils.h"

namespace tuft::Utilities::AlphaAnimation {

void MaterialColorChanger::Awake() {
  if (!meshRenderer) meshRenderer = gameObject().GetComponent<Renderer>();
  if (!meshRenderer) {
    Log::Warning("[MaterialColorChanger - Awake] No renderer on '" + gameObject().Path() +
                 "': the colour does not change.");
  }
}

void MaterialColorChanger::OnEnable() {
  // The lambda shares ownership, so the position outlives this call; a fresh one on each enable
  // restarts the sweep.
  auto position = std::make_shared<float>(0.0f);
  StartCoroutine(CoroutineUtils::LoopExecute([this, position] {
    float& t = *position;
    // The reset waits for the step after 1 is reached, so the end colour is shown: steps of 0.4
    // give 0.4, 0.8, 1, 0.
    t = t >= 1 ? 0.0f : std::min(1.0f, t + Time::DeltaTime() * colorChangeSpeed);
    if (Renderer* renderer = meshRenderer.Get()) {
      renderer->MaterialInstance()->SetColor(colorGradient.Evaluate(t));
    }
  }));
}

void MaterialColorChanger::OnDisable() { StopAllCoroutines(); }

TUFT_FIELDS(MaterialColorChanger, Component) {
  fields.Field("colorGradient", &MaterialColorChanger::colorGradient);
  fields.Field("colorChangeSpeed", &MaterialColorChanger::colorChangeSpeed).Unit("gradient units per second of game time").Min(0);
  fields.Field("meshRenderer", &MaterialColorChanger::meshRenderer);
}

}  // namespace tuft::Utilities::AlphaAnimation
