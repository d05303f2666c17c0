/*
 * Keeps a body's settings and velocities in its own members and passes changes on while
 * link_.world is set. Setters store the value before calling PushBodyState, because that call
 * receives the Rigidbody rather than the value. Velocity reads ask the world for a linked dynamic
 * body and use the stored members otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace tuft {
namespace {
// Clears each axis whose flag is set in c; with FreezePositionY, (1, 2, 3) becomes (1, 0, 3).
Vector3 Frozen(Vector3 v, RigidbodyConstraints c, RigidbodyConstraints fx, RigidbodyConstraints fy,
               RigidbodyConstraints fz) {
  return {HasConstraint(c, fx) ? 0.0f : v.x, HasConstraint(c, fy) ? 0.0f : v.y,
          HasConstraint(c, fz) ? 0.0f : v.z};
}
}  // namespace

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RigidbodyEnabled(*this);
}

void Rigidbody::OnDisable() {
  // The linked world comes first, since it need not be the current one; Current() serves a body
  // without a link.
  PhysicsWorld* world = link_.world ? link_.world : PhysicsWorld::Current();
  if (world) world->RigidbodyDisabled(*this);
}

Vector3 Rigidbody::Velocity() const {
  if (link_.world && !isKinematic_) return link_.world->BodyVelocity(*this);
  return velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  velocity_ = Frozen(velocity, constraints_, RigidbodyConstraints::FreezePositionX,
                     RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
  if (link_.world) link_.world->BodySetVelocity(*this, velocity_, false);
}

Vector3 Rigidbody::AngularVelocity() const {
  if (link_.world && !isKinematic_) return link_.world->BodyAngularVelocity(*this);
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  angularVelocity_ =
      Frozen(velocity, constraints_, RigidbodyConstraints::FreezeRotationX,
             RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
  if (link_.world) link_.world->BodySetVelocity(*this, angularVelocity_, true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // Kinematic bodies ignore forces in every mode.
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      // Without a link a continuous force is dropped, as there is no step to act over.
      if (link_.world) link_.world->BodyAddForce(*this, force, false);
      break;
    case ForceMode::Acceleration:
      // The factor cancels the body's mass: with mass 2, an acceleration of 3 goes in as force 6
      // and still accelerates the body by 3.
      if (link_.world) link_.world->BodyAddForce(*this, force * mass_, false);
      break;
    case ForceMode::Impulse:
      if (link_.world) {
        link_.world->BodyAddForce(*this, force, true);
      } else {
        // An unlinked body takes the change in its stored velocity: impulse 6 on mass 2 adds 3.
        velocity_ += force / mass_;
      }
      break;
    case ForceMode::VelocityChange:
      if (link_.world) {
        link_.world->BodyAddForce(*this, force * mass_, true);
      } else {
        velocity_ += force;
      }
      break;
  }
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  // Passing false leaves the stored velocities out of the push, so changing a setting does not
  // overwrite the motion.
  if (link_.world) link_.world->PushBodyState(*this, false);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (link_.world) link_.world->PushBodyState(*this, false);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (link_.world) link_.world->PushBodyState(*this, false);
}

void Rigidbody::SetMass(float mass) {
  // The negated test also refuses NaN; a zero mass would break the division in AddForce.
  if (!(mass > 0)) {
    Log::Error("Rigidbody on '" + gameObject().Path() + "': the mass must be positive; it stays " +
               fmt::format("{}", mass_) + ".");
    return;
  }
  mass_ = mass;
  if (link_.world) link_.world->PushBodyState(*this, false);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag < 0 ? 0 : drag;
  if (link_.world) link_.world->PushBodyState(*this, false);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag < 0 ? 0 : drag;
  if (link_.world) link_.world->PushBodyState(*this, false);
}

TUFT_FIELDS(Rigidbody, Component) {
  fields.Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass).Unit("kilograms").Min(1e-6);
  fields.Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag).Min(0);
  fields.Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag).Min(0);
  fields.Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity);
  fields.Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic);
}

}  // namespace tuft
