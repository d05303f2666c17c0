#include "utilities/CollisionEvent.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace tuft {

void CollisionEvent::OnCollisionEnter(const Collision& collision) {
  if (!CollisionEnter.Empty()) CollisionEnter.Invoke(collision);
}

void CollisionEvent::OnTriggerEnter(Collider& other) {
  if (!TriggerEnter.Empty()) TriggerEnter.Invoke(other);
}

}  // namespace tuft
