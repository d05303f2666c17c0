/*
 * Ties a collider's settings to its shape in the physics world. Enabling registers it with the
 * current world, which is then reached through link_; setters store their value first and then
 * have the world rebuild the shape, or just store it while unregistered. SyncTransform passes on a
 * moved pose, and the static variants do the same from a Registration, without touching the
 * collider.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldShape.h"

namespace tuft {

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Collider::OnDisable() {
  // Leaves the world it is linked to, which need not be asked for again through Current().
  if (link_.world) link_.world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  // An unchanged value skips the rebuild, which would also end registrations that holders keep.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (link_.world) link_.world->Rebuild(*this);
}

void Collider::SetCenter(Vector3 center) {
  center_ = center;
  if (link_.world) link_.world->Rebuild(*this);
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  if (link_.world) link_.world->Rebuild(*this);
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  if (link_.world) link_.world->Rebuild(*this);
}

void Collider::DimensionsChanged() {
  if (link_.world) link_.world->Rebuild(*this);
}

int Collider::Layer() const { return gameObject().Layer(); }

Rigidbody* Collider::AttachedRigidbody() const {
  Rigidbody* body = GetComponent<Rigidbody>();
  // A disabled body counts as none.
  return body && body->Enabled() ? body : nullptr;
}

// Built afresh from the transform, so for a static collider moved without a sync it can differ
// from the registered shape.
Bounds Collider::WorldBounds() const {
  const Transform& t = transform();
  return physics_detail::MakeWorldShape(Dimensions(), t.Position(), t.Rotation(), t.LossyScale(),
                                        center_)
      .bounds;
}

void Collider::SyncTransform() {
  if (link_.world) link_.world->Sync(*this);
}

Collider::Registration Collider::CurrentRegistration() const {
  if (!link_.world) return {};
  // The serial goes with the slot so that the world can tell this registration from a later one.
  return {link_.world, link_.slot, link_.world->SerialAt(link_.slot)};
}

bool Collider::SyncRegistered(const Registration& registration) {
  // Compared as the engine holds it, so that no world is reached through a stale pointer.
  const PhysicsStepper* world = registration.world;
  if (!world || !Engine::HasCurrent() || Engine::Current().Physics() != world) return false;
  return registration.world->SyncSlot(registration.slot, registration.serial);
}

bool Collider::MoveRegistered(const Registration& registration, Vector3 position,
                              Quaternion rotation, Vector3 scale) {
  const PhysicsStepper* world = registration.world;
  // The same check as in SyncRegistered: the world pointer is followed only once it equals the
  // current engine's.
  if (!world || !Engine::HasCurrent() || Engine::Current().Physics() != world) return false;
  return registration.world->MoveSlotTo(registration.slot, registration.serial, position, rotation,
                                        scale);
}

TUFT_FIELDS(Collider, Component) {
  fields.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger);
  fields.Property("center", &Collider::Center, &Collider::SetCenter).Unit("world units, in the object's space");
  fields.Property("friction", &Collider::Friction, &Collider::SetFriction).Min(0);
  fields.Property("bounciness", &Collider::Bounciness, &Collider::SetBounciness).Range(0, 1);
}

}  // namespace tuft
