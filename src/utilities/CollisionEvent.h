#pragma once
// Forwards its object's physics contacts to events, so that code elsewhere can react to them
// without a component of its own on the object. Each event is raised only while it has
// subscribers. (The engine's physics is 3D only, so there are no 2D contacts to forward.)
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tuft {

class Collider;
struct Collision;

class CollisionEvent : public Component {
  TUFT_COMPONENT(CollisionEvent)
 public:
  CollisionEvent() { UseFrameHooks(0); }

  Event<const Collision&> CollisionEnter;
  Event<Collider&> TriggerEnter;

  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tuft
