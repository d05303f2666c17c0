/*
 * Hooks a pair of handlers into the static camera events once Start has read the fog switch, and
 * unhooks them on disable or destruction. The two tokens, zero while unsubscribed, make repeated
 * calls of either kind harmless.
 */
#include "field/NoFog.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace tuft {

void NoFog::Start() {
  isFogEnabled = RenderSettings::Fog();
  started_ = true;
  Subscribe();
}

// Before Start there is no remembered setting to restore, so the handlers wait for it.
void NoFog::OnEnable() {
  if (started_) Subscribe();
}

void NoFog::OnDisable() { Unsubscribe(); }

void NoFog::Subscribe() {
  // Both tokens are set and cleared together, so testing one covers the pair; a second
  // subscription would overwrite the tokens needed to remove the first.
  if (preRender_ != 0) return;
  preRender_ = Camera::PreRender.Add([this](Camera& camera) { OnPreRender(camera); });
  postRender_ = Camera::PostRender.Add([this](Camera& camera) { OnPostRender(camera); });
}

void NoFog::Unsubscribe() {
  if (preRender_ == 0) return;
  Camera::PreRender.Remove(preRender_);
  Camera::PostRender.Remove(postRender_);
  preRender_ = 0;
  postRender_ = 0;
}

bool NoFog::IsOwnCamera(const Camera& camera) const {
  return &camera.gameObject() == &gameObject();
}

void NoFog::OnPreRender(Camera& camera) {
  if (IsOwnCamera(camera)) RenderSettings::SetFog(false);
}

void NoFog::OnPostRender(Camera& camera) {
  if (IsOwnCamera(camera)) RenderSettings::SetFog(isFogEnabled);
}

TUFT_FIELDS(NoFog, Component) {}

}  // namespace tuft
