#pragma once
// The physics of one Engine, on Bullet: steps the bodies, finds trigger and collision starts,
// answers ray casts, sphere sweeps and overlap queries, and delivers touches on colliders.
//
// Create it after its Engine and destroy it before: the constructor makes it the engine's physics
// and registers the colliders already enabled there; the destructor detaches them.
//
// Static triggers (triggers without a Rigidbody, such as a field of blades) are not handed to
// Bullet: the world indexes them in its own grid over the ground plane (x, z), and after each step
// tests them against the simulated bodies whose layers interact with theirs. Bullet keeps the
// bodies, the solid static colliders and moving triggers. Both halves answer every query.
//
// Gliders (spheres without friction or bounciness on a body without gravity or drag, with y and
// every turn frozen: sliding saws) are moved by the world itself, not by Bullet: along their velocity, out of any solid or
// body they run into (the others do not give way), and apart from each other in the ratio of
// their masses; what of their velocity points into a contact is taken away, nothing bounces.
// Bullet does not see them; the queries find them all the same.
//
// Step(dt): bodies pick up moved transforms, gliders move, Bullet runs one step of dt, dynamic bodies
// write their poses back, then the pairs that started touching in this step (compared with the
// previous step) raise OnTriggerEnter / OnCollisionEnter, in a stable order, outside Bullet.
// Pairs with static triggers are judged at the poses after the step; pairs that Bullet finds
// (bodies against solids, moving triggers) at the poses it resolved, those at the step's start.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FrameServices.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace tuft {

class Collider;
class Engine;
class GameObject;
class Rigidbody;

class PhysicsWorld final : public PhysicsStepper {
 public:
  // Maps a pointer position (window pixels) to a ray into the scene: the main camera's job.
  using PointerRaySource = std::function<std::optional<Ray>(Vector2 screenPoint)>;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics world of the current engine, or null.
  static PhysicsWorld* Current();

  void Step(float dt) override;
  // When the pointer went down this frame (and no UI claimed the press), casts the pointer's ray
  // against every layer but "Ignore Raycast" and sends OnMouseDown to the hit collider's object.
  // The ray comes from the source set here, or else from the main camera (up to its far plane).
  void DispatchPointerTouches() override;
  void SetPointerRaySource(PointerRaySource source, float maxDistance = 1000.0f);

  Vector3 Gravity() const;
  void SetGravity(Vector3 gravity);  // (0, -9.81, 0) at first
  // Side of the static-trigger grid's square cells, in world units (1 at first). About the size
  // of a typical static trigger is best.
  void SetTriggerCellSize(float size);

  // The nearest collider on a layer in `mask` that the ray enters within maxDistance; a collider
  // that contains the ray's origin is not hit.
  bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
  // Every collider on a layer in `mask` that a sphere touches while it moves from `origin` along
  // `direction` over `distance`, including those it overlaps at the start (reported at distance
  // 0), nearest first. A zero direction or distance reports the initial overlaps only.
  std::vector<RaycastHit> SphereCastAll(
      Vector3 origin, float radius, Vector3 direction, float distance, LayerMask mask,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
  // Every collider on a layer in `mask` that overlaps the sphere.
  std::vector<Collider*> OverlapSphere(
      Vector3 center, float radius, LayerMask mask,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;

  std::size_t ColliderCount() const;       // registered colliders
  std::size_t StaticTriggerCount() const;  // of those, the ones in the grid
  long long StepCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  // Called by the components as they come and go or change.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Sync(Collider& collider);
  void Rebuild(Collider& collider);  // shape, trigger flag or body settings changed
  // Collider::Registration support: the serial registered in a slot (0 for a free one), and a
  // Sync of the collider in the slot when it still has that serial.
  std::uint32_t SerialAt(std::uint32_t slot) const;
  bool SyncSlot(std::uint32_t slot, std::uint32_t serial);
  // SyncSlot for a caller that knows the object's world pose already (bit for bit what its
  // transform gives): a static trigger that only moved skips the walk up its hierarchy.
  bool MoveSlotTo(std::uint32_t slot, std::uint32_t serial, Vector3 position, Quaternion rotation,
                  Vector3 scale);
  void RigidbodyEnabled(Rigidbody& body);
  void RigidbodyDisabled(Rigidbody& body);
  // Gravity, drag, constraints, mass and kind; with `velocities` also the stored velocities.
  void PushBodyState(Rigidbody& body, bool velocities);
  Vector3 BodyVelocity(const Rigidbody& body) const;
  Vector3 BodyAngularVelocity(const Rigidbody& body) const;
  void BodyAddForce(Rigidbody& body, Vector3 force, bool impulse);
  // Sets the linear (or angular) velocity alone, already cleared on frozen axes.
  void BodySetVelocity(Rigidbody& body, Vector3 velocity, bool angular);

  std::unique_ptr<Impl> impl_;
};

}  // namespace tuft
