/*
 * Carries a component's settings into a detached copy, leaving owner and hook progress at their
 * defaults, and turns enabled changes into engine registration and hooks.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tuft {

Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      frameHooks_(other.frameHooks_),
      presenceTracked_(other.presenceTracked_) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::IsActiveAndEnabled() const {
  return owner_ && enabled_ && owner_->ActiveInHierarchy() && !owner_->IsTemplate();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored by now, so a later activation can read it.
  if (!owner_ || owner_->IsTemplate() || !owner_->ActiveInHierarchy() || !awoken_) return;
  Engine& engine = Engine::Current();
  if (enabled && !live_) {
    // Set before OnEnable runs, so a nested SetEnabled(false) sees a live component.
    live_ = true;
    engine.RegisterLive(*this);
    OnEnable();
  } else if (!enabled && live_) {
    live_ = false;
    engine.UnregisterLive(*this);
    OnDisable();
  }
}

}  // namespace tuft
