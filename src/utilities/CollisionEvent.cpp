/*
 * Passes each contact on inside the physics callback itself, by reference, so subscribers run
 * before the callback returns.
 */
#include "utilities/CollisionEvent.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace tuft {

void CollisionEvent::OnCollisionEnter(const Collision& collision) {
  if (!CollisionEnter.Empty()) CollisionEnter.Invoke(collision);
}

void CollisionEvent::OnTriggerEnter(Collider& other) {
  if (!TriggerEnter.Empty()) TriggerEnter.Invoke(other);
}

TUFT_FIELDS(CollisionEvent, Component) {}

}  // namespace tuft
