// The Rigidbody side of the physics world: a body's settings, velocities and forces.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldState.h"

namespace tuft {
namespace {

using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::ToBt;

// Gives 0 for a frozen axis and 1 for a free one, so freezing only y yields (1, 0, 1).
Vector3 LinearFactor(RigidbodyConstraints c) {
  return {HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 AngularFactor(RigidbodyConstraints c) {
  return {HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace

// Works on the Bullet body between GliderOut and GliderIn, so a glider's newer pose and velocity
// are not lost and its record gets the new factors. With velocities set, the component's stored
// velocities are applied; otherwise the body's present ones are kept, less their frozen axes.
void PhysicsWorld::Impl::ApplyBodySettings(ColliderRecord& r, bool velocities) {
  btRigidBody* body = GliderOut(r);
  const Rigidbody& rb = *r.rigidbody;
  body->setDamping(std::clamp(rb.Drag(), 0.0f, 1.0f), std::clamp(rb.AngularDrag(), 0.0f, 1.0f));
  int flags = body->getFlags();
  if (rb.UseGravity()) {
    body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    if (!r.kinematic) body->setGravity(ToBt(gravity));
  } else {
    // The flag stops Bullet's world from handing the body its gravity later; the zero below
    // removes what it already has.
    body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  Vector3 linear = LinearFactor(rb.Constraints());
  Vector3 angular = AngularFactor(rb.Constraints());
  body->setLinearFactor(ToBt(linear));
  body->setAngularFactor(ToBt(angular));
  if (!r.kinematic) {
    // Setting a velocity bypasses Bullet's factors, so frozen axes are cleared here.
    Vector3 v = velocities ? rb.velocity_ : FromBt(body->getLinearVelocity());
    Vector3 w = velocities ? rb.angularVelocity_ : FromBt(body->getAngularVelocity());
    body->setLinearVelocity(ToBt(Vector3::Scale(v, linear)));
    body->setAngularVelocity(ToBt(Vector3::Scale(w, angular)));
  }
  GliderIn(r);
}

// Colliders already in the world without this body are rebuilt to take it on, and unregistered
// ones are added. Those whose record already names the body are skipped, so a repeated call does
// no work for them.
void PhysicsWorld::RigidbodyEnabled(Rigidbody& body) {
  for (Collider* c : body.gameObject().GetComponents<Collider>()) {
    if (!c->IsActiveAndEnabled()) continue;
    ColliderRecord* r = impl_->Find(*c);
    if (r && r->rigidbody == &body) continue;
    if (r) {
      impl_->Rebuild(*c);
    } else {
      impl_->Register(*c);
    }
  }
}

void PhysicsWorld::RigidbodyDisabled(Rigidbody& body) {
  GameObject& object = body.gameObject();
  if (body.link_.Linked()) {
    Collider* simulated = impl_->records[body.link_.slot].collider;
    impl_->Unregister(*simulated);
  }
  if (object.IsDestroyQueued() || !object.ActiveInHierarchy()) return;
  // The colliders stay in the world as static ones.
  for (Collider* c : object.GetComponents<Collider>()) {
    // This also picks up the collider unregistered above, while those still registered are left
    // alone.
    if (c->IsActiveAndEnabled() && !c->IsRegistered()) impl_->Register(*c);
  }
}

// Settings that Bullet can change in place go through ApplyBodySettings; a different mass,
// kinematic state or glider state means a rebuild.
void PhysicsWorld::PushBodyState(Rigidbody& body, bool velocities) {
  if (!body.link_.Linked()) return;
  ColliderRecord& r = impl_->records[body.link_.slot];
  // A body that becomes or stops being a glider changes hands between Bullet and the world.
  if (r.kinematic != body.IsKinematic() || r.mass != body.Mass() || r.glider != Impl::IsGlider(r)) {
    // The live velocities are saved to the component before the rebuild replaces the Bullet body.
    // GliderOut comes first because a glider's newest velocity is in its record. When velocities
    // is set, the component already holds the wanted values and must not be overwritten.
    if (!velocities && !r.kinematic) {
      body.velocity_ = FromBt(Impl::GliderOut(r)->getLinearVelocity());
      body.angularVelocity_ = FromBt(r.Body()->getAngularVelocity());
    }
    impl_->Rebuild(*r.collider);  // a new mass or kind needs a new Bullet body
    return;
  }
  impl_->ApplyBodySettings(r, velocities);
}

// Expects a linked body, since the slot is used unchecked. A glider's velocity comes from its
// record, because its Bullet body lags behind after MoveGliders.
Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& body) const {
  const ColliderRecord& r = impl_->records[body.link_.slot];
  return r.glider ? r.gliderVelocity : FromBt(r.Body()->getLinearVelocity());
}

Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& body) const {
  return FromBt(impl_->records[body.link_.slot].Body()->getAngularVelocity());
}

void PhysicsWorld::BodySetVelocity(Rigidbody& body, Vector3 velocity, bool angular) {
  ColliderRecord& r = impl_->records[body.link_.slot];
  if (r.kinematic) return;
  if (angular) {
    r.Body()->setAngularVelocity(ToBt(velocity));
  } else if (r.glider) {
    // Saws set theirs every step: the Bullet body hears of it only when asked.
    r.gliderVelocity = velocity;
    // Makes the next GliderOut copy the record into the Bullet body before anything reads or
    // changes it there.
    r.gliderStale = true;
  } else {
    r.Body()->setLinearVelocity(ToBt(velocity));
  }
}

void PhysicsWorld::BodyAddForce(Rigidbody& body, Vector3 force, bool impulse) {
  ColliderRecord& r = impl_->records[body.link_.slot];
  if (r.kinematic) return;
  if (impulse) {
    // An impulse alters the velocity at once, by impulse over mass: 6 on a mass of 2 adds 3 along
    // a free axis. The glider's current velocity must be in Bullet before this, and the sum is
    // copied back after.
    Impl::GliderOut(r)->applyCentralImpulse(ToBt(force));
    Impl::GliderIn(r);
  } else {
    r.Body()->applyCentralForce(ToBt(force));
    // Forces add up in the Bullet body until the step; for a glider this flag tells MoveGliders to
    // collect and clear the total.
    r.gliderForced = true;
  }
}

}  // namespace tuft
