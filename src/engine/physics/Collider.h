#pragma once
// Base of the colliders: a shape on its object's layer that is solid or a trigger.
//
// A collider registers with the current engine's PhysicsWorld when it becomes enabled on an active
// object and leaves it when disabled or destroyed. With an enabled Rigidbody on the same object it
// moves with that body; without one it is static.
//
// Following the transform: a collider with a Rigidbody picks up its object's pose and layer before
// every step by itself (a moved transform teleports the body). A static collider stays where it
// was registered until SyncTransform() is called, so a field of thousands of static triggers costs
// nothing per step; code that moves a static collider (a sinking blade) calls SyncTransform()
// after moving it. SyncTransform also picks up a changed layer, and for any collider a changed
// scale. (A static trigger's layer is read afresh by every test, so it needs no sync for that.)
//
// Events: OnTriggerEnter reaches the components of both objects once when a trigger starts to
// overlap a collider whose layer interacts with its own (see Layers), provided one of the two has
// a Rigidbody (kinematic is enough). OnCollisionEnter reaches both when two solid colliders start
// touching and one of them has a non-kinematic Rigidbody. Both are delivered after the step that
// found them, to enabled components of objects that are not being destroyed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsLink.h"

namespace tuft {

class Rigidbody;

enum class ColliderShape : std::uint8_t { Sphere, Box, Plane };

// A collider's shape in its object's local space, before the object's scale.
struct ColliderDimensions {
  ColliderShape shape = ColliderShape::Sphere;
  Vector3 halfExtents;  // box
  float radius = 0;     // sphere
};

class Collider : public Component {
  TUFT_COMPONENT_BASE(Collider)
 public:
  Collider() { UseFrameHooks(0); }

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape from the object's origin, in local space.
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);
  // Surface response; both are 0 by default (games reflect velocities themselves).
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  int Layer() const;
  // The enabled Rigidbody on this object, or null.
  Rigidbody* AttachedRigidbody() const;
  // The shape's world-space box, from the current transform.
  Bounds WorldBounds() const;
  bool IsRegistered() const { return link_.Linked(); }

  // Brings the registered shape to the object's current pose, layer and scale (see above).
  void SyncTransform();

  // Names one registration of a collider without pointing at the collider, so a holder can
  // keep it across the collider's destruction: the world checks it against its own records.
  struct Registration {
    PhysicsWorld* world = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;
  };
  // Empty while unregistered.
  Registration CurrentRegistration() const;
  // SyncTransform of the collider registered so, in the current engine's world; false (doing
  // nothing) once that registration has ended or moved (a rebuilt collider gets a new one).
  static bool SyncRegistered(const Registration& registration);
  // SyncRegistered with the object's world pose given, to the bit as its transform would give it.
  static bool MoveRegistered(const Registration& registration, Vector3 position,
                             Quaternion rotation, Vector3 scale);

  virtual ColliderDimensions Dimensions() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A subclass changed its dimensions: rebuilds the registered shape.
  void DimensionsChanged();

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  Vector3 center_{};
  float friction_ = 0;
  float bounciness_ = 0;
  PhysicsLink link_;
};

}  // namespace tuft
