#pragma once
// A simulated body for the collider on the same object (one collider: the first one registered).
// The body's values live here, so they can be set before the body is simulated and are copied
// by Instantiate. Defaults: mass 1, gravity on, not kinematic, no drag, no constraints.
//
// A dynamic body's pose is written to its Transform after every step; a kinematic body follows its
// Transform instead. Either way a transform moved by game code teleports the body before the next
// step. Bodies never fall asleep.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsLink.h"

namespace tuft {

enum class RigidbodyConstraints : std::uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = 7,
  FreezeRotation = 56,
  FreezeAll = 63,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) |
                                           static_cast<std::uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

enum class ForceMode : std::uint8_t {
  Force,           // newtons over the next step
  Acceleration,    // over the next step, whatever the mass
  Impulse,         // at once
  VelocityChange,  // at once, whatever the mass
};

class Rigidbody final : public Component {
  TUFT_COMPONENT(Rigidbody)
 public:
  Rigidbody() { UseFrameHooks(0); }

  // World units per second. Axes frozen by the constraints stay 0.
  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  // Radians per second about each world axis.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  float Mass() const { return mass_; }
  void SetMass(float mass);  // positive; other values are refused (logged)
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // True while a collider of this object is simulated with this body.
  bool IsSimulated() const { return link_.Linked(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  Vector3 velocity_{};
  Vector3 angularVelocity_{};
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  PhysicsLink link_;
};

}  // namespace tuft
