#pragma once
// The physics world's insides, shared by its source files: the Bullet world, one record per
// registered collider, the static-trigger grid and the pair bookkeeping of the last step.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/TriggerGrid.h"
#include "engine/physics/detail/WorldShape.h"

namespace tuft::physics_detail {

// The collision mask of the layer asked last: a walk over the records meets one layer or two, and
// the matrix holds still inside a walk (no game code runs there), so keep one only for one walk.
struct LayerMaskMemo {
  int layer = std::numeric_limits<int>::min();
  std::uint32_t mask = 0;
  std::uint32_t For(int of) {
    if (of != layer) {
      layer = of;
      mask = Layers::CollisionMask(of);
    }
    return mask;
  }
};

enum class RecordKind : std::uint8_t { StaticTrigger, StaticSolid, Body };

// A body's static triggers close by over the ground plane: the grid is walked again only when the
// body leaves the reach the list was made for, or when triggers come, go or shift sideways.
struct NearTriggers {
  using Lanes = float __attribute__((vector_size(16)));
  // Four triggers' extents over the ground plane, one lane each, as min x, -max x, min z and
  // -max z, so that four comparisons with a box's max x, -min x, max z and -min z tell for all
  // four at once whether they meet it. Lanes past the last trigger hold NaN, which meets nothing.
  struct Quad {
    Lanes minX, negMaxX, minZ, negMaxZ;
  };
  // The trigger's grid entry and its owner's slot.
  struct Target {
    TriggerGrid::Handle handle;
    std::uint32_t owner;
  };
  Vector3 min, max;  // the reach (x, z)
  std::uint64_t version = 0;  // the grid's layout version it was made at; 0: none yet
  // Copied from the grid, side by side (target i in lane i % 4 of quad i / 4): they hold while
  // the layout version does, so the walk reads the extents in order and asks the grid only about
  // the heights.
  std::vector<Quad> extents;
  std::vector<Target> targets;
};

// The fields a trigger's move reads come first, so that it touches few cache lines.
struct ColliderRecord {
  Collider* collider = nullptr;  // null for a free slot
  const Transform* transform = nullptr;  // the collider's object's, which it keeps for life
  std::uint32_t serial = 0;  // never reused, so pairs of a departed collider die out
  RecordKind kind = RecordKind::StaticSolid;
  bool trigger = false;
  bool kinematic = false;
  TriggerGrid::Handle gridHandle = 0;
  // May lag behind for a static trigger until the next step: pairs read it again once any
  // object's layer changed (GameObject::LayerVersion).
  int layer = 0;
  // The object's pose as last exchanged with the Transform.
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  Vector3 localCenter;
  WorldShape shape;  // bodies: refreshed after every step
  ColliderDimensions dimensions;
  Rigidbody* rigidbody = nullptr;
  float mass = 0;
  Vector3 velocityBefore;
  // A body that the world moves itself rather than through Bullet (see IsGlider): its Bullet
  // body is in no Bullet world, and the step keeps its motion here. The Bullet body catches up
  // only when something asks it (GliderOut) and is read back after it changed (GliderIn).
  bool glider = false;
  bool gliderStale = false;   // origin or velocity here is newer than the Bullet body's
  bool gliderForced = true;   // the Bullet body may hold forces for the next step
  bool gliderTurned = true;   // the Bullet body's basis may differ from lastBasis
  Vector3 gliderOrigin;       // the Bullet pose's origin: the collider's world centre
  Vector3 gliderVelocity;
  Vector3 gliderFactor;       // the Bullet body's linear factor
  btMatrix3x3 lastBasis = btMatrix3x3::getIdentity();  // bodies: Bullet's turn as last written
  NearTriggers near;  // bodies
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> btObject;  // a btRigidBody for a body

  btRigidBody* Body() const { return static_cast<btRigidBody*>(btObject.get()); }
};

// A pair that touches after this step, as found in Bullet's manifolds or the grid.
struct TouchingPair {
  std::uint64_t key;           // lower serial in the high half
  std::uint32_t slotA, slotB;  // slotA holds the lower serial
  bool trigger;
  std::uint32_t manifold;  // index into the step's manifolds for a collision, else ~0
  std::uint32_t contact = ~std::uint32_t{0};  // or into the step's glider contacts
};

// A glider's contact of a step, found by the world's own arithmetic.
struct GliderContact {
  std::uint32_t glider, other;  // slots
  bool trigger;
  Vector3 point;   // midway between the surfaces
  Vector3 normal;  // unit, from the other towards the glider
  float distance;  // the separation found (negative: they overlapped)
};

inline std::uint64_t PairKey(std::uint32_t serialA, std::uint32_t serialB) {
  return serialA < serialB ? (std::uint64_t{serialA} << 32) | serialB
                           : (std::uint64_t{serialB} << 32) | serialA;
}

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace tuft::physics_detail

namespace tuft {

struct PhysicsWorld::Impl {
  Engine* engine = nullptr;
  PhysicsWorld* self = nullptr;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::vector<physics_detail::ColliderRecord> records;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> bodies;  // slots of the simulated bodies
  std::vector<std::uint32_t> gliders;  // of those, the ones the world moves itself
  std::vector<std::uint32_t> solids;   // slots of the static solid colliders
  std::size_t registered = 0;
  physics_detail::TriggerGrid grid;
  std::uint32_t nextSerial = 1;
  std::uint64_t matrixVersion = 0;
  std::uint64_t layerVersion = 0;  // GameObject::LayerVersion as the static triggers' layers last read
  Vector3 gravity{0, -9.81f, 0};

  std::vector<std::uint64_t>
      previousPairs;                        // sorted keys of the pairs touching after the last step
  std::vector<std::uint64_t> currentPairs;  // scratch for this step's keys
  std::vector<physics_detail::TouchingPair> touching;
  std::vector<btPersistentManifold*> manifolds;
  std::vector<physics_detail::GliderContact> gliderContacts;  // this step's
  std::vector<std::uint32_t> nearHits;  // scratch: a body's near entries that meet it over the ground

  PointerRaySource pointerSource;
  float pointerDistance = 1000.0f;
  long long steps = 0;

  Impl(Engine& owner, PhysicsWorld& world);
  ~Impl();

  // Registration (PhysicsWorld.cpp). Register gives the collider a fresh serial unless one is
  // passed in (a rebuild keeps its serial, so touching pairs do not start again).
  void Register(Collider& collider, std::uint32_t serial = 0);
  std::uint32_t Unregister(Collider& collider);  // the serial it had
  void Rebuild(Collider& collider);
  void Sync(Collider& collider);
  void SyncRecord(physics_detail::ColliderRecord& record);
  // A static trigger that moved without turning or rescaling; false (doing nothing) otherwise.
  bool MoveStaticTrigger(physics_detail::ColliderRecord& record, Vector3 position,
                         Quaternion rotation, Vector3 scale);
  void AddToBullet(physics_detail::ColliderRecord& record);
  void RemoveFromBullet(physics_detail::ColliderRecord& record);
  void ApplyBodySettings(physics_detail::ColliderRecord& record, bool velocities);
  void RefreshFilters();
  void DetachAll();

  // The step (PhysicsStep.cpp).
  void PreStep();
  void PostStep();
  void CollectPairs();
  // Remakes a body's list of nearby static triggers when it no longer holds for the body's box.
  void RefreshNearTriggers(physics_detail::NearTriggers& near, Vector3 lo, Vector3 hi);
  // Reads the static triggers' layers from their objects again once any object's layer changed.
  void RefreshTriggerLayers();
  void DispatchNewPairs();

  // Gliders (PhysicsGliders.cpp).
  static bool IsGlider(const physics_detail::ColliderRecord& record);
  // A glider's Bullet body brought up to its record, for anything outside the step that reads
  // or changes it; any other body's as it is.
  static btRigidBody* GliderOut(physics_detail::ColliderRecord& record);
  // The record taken again from a glider's Bullet body after that body was changed.
  static void GliderIn(physics_detail::ColliderRecord& record);
  // Moves every glider over dt, keeps it out of the solids and the other gliders, and records
  // the step's contacts of gliders.
  void MoveGliders(float dt);

  physics_detail::ColliderRecord* Find(const Collider& collider);
  bool StillRegistered(const Collider* collider, std::uint32_t serial) const;
};

}  // namespace tuft
