/*
 * Keeps a table of collider records and mirrors each one into a Bullet world or, for a trigger
 * without a body, into a separate grid. Register fills a slot, chooses between the two and links
 * collider and record both ways; Unregister undoes this and frees the slot. Sync brings a record
 * up to date with its transform and falls back on Rebuild when the scale or a Bullet filter has
 * changed. Slots are reused, so a slot is checked together with the serial stored in it, which
 * tells one tenant from the next.
 */
#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/TrimmedDynamicsWorld.h"
#include "engine/physics/detail/WorldState.h"

namespace tuft {
namespace {

using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::MakeWorldShape;
using physics_detail::RecordKind;
using physics_detail::ToBt;

// Bullet takes its filters as ints, but only their bits count, so a value that turns negative
// through the top bit still filters correctly.
int GroupOf(int layer) { return static_cast<int>(LayerMask::Of(layer).value); }
int MaskOf(int layer) { return static_cast<int>(Layers::CollisionMask(layer)); }

std::unique_ptr<btCollisionShape> MakeBulletShape(const physics_detail::WorldShape& shape) {
  switch (shape.type) {
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(shape.half));
      // Bullet takes the margin out of the half extents, so a fixed one could use up a thin box. A
      // smallest half extent of 0.1 gives a margin of 0.025; from 0.16 upwards the cap of 0.04
      // holds.
      float smallest = std::min({shape.half.x, shape.half.y, shape.half.z});
      box->setMargin(std::min(0.04f, 0.25f * smallest));
      return box;
    }
    case ColliderShape::Plane:
      // The plane passes through its own origin facing local up; height and tilt come from the
      // object's pose.
      return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
  }
  return nullptr;
}

// The Bullet pose of a collider: its world centre, turned with its object.
btTransform BulletPose(const ColliderRecord& r) {
  // The centre is scaled first, then turned, then moved: position (1,0,0), scale 2 and centre
  // (0,1,0) without rotation give (1,2,0). PostStep subtracts the same offset to get back to the
  // object's position, so the two must stay in agreement.
  Vector3 origin = r.position + r.rotation * Vector3::Scale(r.scale, r.localCenter);
  return btTransform(ToBt(r.rotation), ToBt(origin));
}

void CollectColliders(GameObject& object, std::vector<Collider*>& out) {
  // An inactive object ends the walk for its whole subtree.
  if (!object.ActiveInHierarchy()) return;
  for (Collider* c : object.GetComponents<Collider>()) {
    if (c->IsActiveAndEnabled()) out.push_back(c);
  }
  for (const auto& child : object.Children()) CollectColliders(*child, out);
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Engine& owner, PhysicsWorld& outer) : engine(&owner), self(&outer) {
  // The Bullet world keeps raw pointers to the configuration, dispatcher, broadphase and solver,
  // so they are made before it and must outlive it.
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  auto dbvt = std::make_unique<btDbvtBroadphase>();
  // Overlaps are searched for in one pass instead of at each box update, and a moving box is
  // stretched ahead by half its half extent so that the tree needs reworking less often.
  dbvt->m_deferedcollide = true;
  dbvt->m_prediction = 0.5f;
  broadphase = std::move(dbvt);
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = physics_detail::MakeDynamicsWorld(dispatcher.get(), broadphase.get(), solver.get(),
                                            configuration.get());
  // Static objects keep their boxes until they are synced; only moving bodies are refreshed.
  world->setForceUpdateAllAabbs(false);
  world->setGravity(ToBt(gravity));
  // Step compares this number with the current one, so the first step does not refresh filters
  // that are already right.
  matrixVersion = Layers::MatrixVersion();
}

PhysicsWorld::Impl::~Impl() { DetachAll(); }

// Resets the links in colliders and rigidbodies so that none points at a world that is gone.
// Unlike Unregister it does not save velocities. A second call finds no records and does nothing,
// which matters because both destructors make it.
void PhysicsWorld::Impl::DetachAll() {
  for (ColliderRecord& r : records) {
    if (!r.collider) continue;
    RemoveFromBullet(r);
    r.collider->link_.Reset();
    if (r.rigidbody) r.rigidbody->link_.Reset();
    r = ColliderRecord();
  }
  records.clear();
  freeSlots.clear();
  bodies.clear();
  gliders.clear();
  solids.clear();
  registered = 0;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine, *this)) {
  engine.SetPhysics(this);
  std::vector<Collider*> existing;
  for (Scene* scene : engine.Scenes().LoadedScenes()) {
    for (const auto& root : scene->Roots()) CollectColliders(*root, existing);
  }
  // Colliders that are already linked are skipped by Register.
  for (Collider* c : existing) impl_->Register(*c);
}

PhysicsWorld::~PhysicsWorld() {
  impl_->DetachAll();
  // Another world may have taken this one's place in the engine; its entry must then stay.
  if (Engine::HasCurrent() && &Engine::Current() == impl_->engine &&
      impl_->engine->Physics() == this) {
    impl_->engine->SetPhysics(nullptr);
  }
}

PhysicsWorld* PhysicsWorld::Current() {
  if (!Engine::HasCurrent()) return nullptr;
  // Gives null when the engine has no physics or one of another type.
  return dynamic_cast<PhysicsWorld*>(Engine::Current().Physics());
}

Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vector3 gravity) {
  impl_->gravity = gravity;
  impl_->world->setGravity(ToBt(gravity));  // reaches every body that uses gravity
}

void PhysicsWorld::SetTriggerCellSize(float size) {
  // Written as a negation so that NaN is refused too.
  if (!(size > 0)) {
    Log::Error("PhysicsWorld: the trigger cell size must be positive; it stays " +
               fmt::format("{}", impl_->grid.CellSize()) + ".");
    return;
  }
  impl_->grid.SetCellSize(size);
}

std::size_t PhysicsWorld::ColliderCount() const { return impl_->registered; }
std::size_t PhysicsWorld::StaticTriggerCount() const { return impl_->grid.Count(); }
long long PhysicsWorld::StepCount() const { return impl_->steps; }

void PhysicsWorld::SetPointerRaySource(PointerRaySource source, float maxDistance) {
  // Without a source, pointer rays come from the main camera and reach to its far plane, and
  // maxDistance goes unused.
  impl_->pointerSource = std::move(source);
  impl_->pointerDistance = maxDistance;
}

// ---- registration ------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) { impl_->Register(collider); }
// The returned serial is dropped here, so a later Register gives the collider a new one and its
// contacts count as new.
void PhysicsWorld::Unregister(Collider& collider) { impl_->Unregister(collider); }
void PhysicsWorld::Sync(Collider& collider) { impl_->Sync(collider); }
void PhysicsWorld::Rebuild(Collider& collider) { impl_->Rebuild(collider); }

std::uint32_t PhysicsWorld::SerialAt(std::uint32_t slot) const {
  const auto& records = impl_->records;
  // Zero stands for a free or out-of-range slot; SyncSlot and MoveSlotTo refuse it.
  return slot < records.size() && records[slot].collider ? records[slot].serial : 0;
}

bool PhysicsWorld::SyncSlot(std::uint32_t slot, std::uint32_t serial) {
  const auto& records = impl_->records;
  // A slot remembered from an earlier tenant fails on the serial, so the caller learns that its
  // handle is out of date instead of moving a stranger.
  if (serial == 0 || slot >= records.size() || records[slot].serial != serial) return false;
  // A registered collider is alive: destruction unregisters it first.
  impl_->SyncRecord(impl_->records[slot]);
  return true;
}

// The given pose serves the quick path only. SyncRecord reads the transform again, so the
// transform must already hold the new pose when this is called.
bool PhysicsWorld::MoveSlotTo(std::uint32_t slot, std::uint32_t serial, Vector3 position,
                              Quaternion rotation, Vector3 scale) {
  auto& records = impl_->records;
  if (serial == 0 || slot >= records.size() || records[slot].serial != serial) return false;
  ColliderRecord& record = records[slot];
  // Anything but a plain move (a turn, a new scale, a body) takes the full path.
  if (!impl_->MoveStaticTrigger(record, position, rotation, scale)) impl_->SyncRecord(record);
  return true;
}

ColliderRecord* PhysicsWorld::Impl::Find(const Collider& collider) {
  if (collider.link_.world == nullptr) return nullptr;
  ColliderRecord& r = records[collider.link_.slot];
  // The record must point back at the collider, or the link does not count.
  return r.collider == &collider ? &r : nullptr;
}

// Used between callbacks. A collider removed and added again carries a new serial and fails, while
// one that was merely rebuilt keeps its serial and still gets its event.
bool PhysicsWorld::Impl::StillRegistered(const Collider* collider, std::uint32_t serial) const {
  if (!collider || !collider->link_.Linked()) return false;
  const ColliderRecord& r = records[collider->link_.slot];
  return r.collider == collider && r.serial == serial;
}

// A serial of 0 asks for a fresh number. Rebuild passes the old one, which keeps the pair keys
// unchanged, so contacts that continue are not reported as new.
void PhysicsWorld::Impl::Register(Collider& collider, std::uint32_t serial) {
  if (collider.link_.Linked() || !collider.HasOwner()) return;
  GameObject& object = collider.gameObject();
  ColliderDimensions dimensions = collider.Dimensions();

  Rigidbody* body = collider.GetComponent<Rigidbody>();
  // A disabled Rigidbody counts as none, which makes the collider static.
  if (body && !body->Enabled()) body = nullptr;
  if (body && body->link_.Linked()) {
    Log::Warning(
        fmt::format("'{}' has a Rigidbody and more than one collider: only the first one "
                    "is simulated; give the others their own objects.",
                    object.Path()));
    return;
  }
  if (body && dimensions.shape == ColliderShape::Plane) {
    Log::Warning(fmt::format("'{}': a PlaneCollider cannot move with a Rigidbody; it stays static.",
                             object.Path()));
    body = nullptr;
  }

  std::uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records.size());
    records.emplace_back();
  }
  ColliderRecord& r = records[slot];
  r.collider = &collider;
  r.transform = &object.transform();
  r.rigidbody = body;
  r.serial = serial != 0 ? serial : nextSerial++;
  r.trigger = collider.IsTrigger();
  r.kinematic = body && body->IsKinematic();
  r.mass = body ? body->Mass() : 0.0f;
  r.layer = object.Layer();
  r.dimensions = dimensions;
  r.localCenter = collider.Center();
  object.transform().WorldPose(r.position, r.rotation, r.scale);
  r.shape = MakeWorldShape(dimensions, r.position, r.rotation, r.scale, r.localCenter);
  r.kind =
      body ? RecordKind::Body : (r.trigger ? RecordKind::StaticTrigger : RecordKind::StaticSolid);

  // The link is set before AddToBullet, which reads the slot from it.
  collider.link_.world = self;
  collider.link_.slot = slot;
  ++registered;

  // Static triggers stay out of Bullet altogether: btObject remains null, and CollectPairs finds
  // their overlaps through the grid.
  if (r.kind == RecordKind::StaticTrigger) {
    r.gridHandle = grid.Insert(r.shape.bounds, slot);
    return;
  }
  // This also decides r.glider, so the gliders list can only be filled afterwards.
  AddToBullet(r);
  if (r.kind == RecordKind::StaticSolid) solids.push_back(slot);
  if (body) {
    body->link_.world = self;
    body->link_.slot = slot;
    bodies.push_back(slot);
    if (r.glider) gliders.push_back(slot);
  }
}

void PhysicsWorld::Impl::AddToBullet(ColliderRecord& r) {
  // The shape is built at world size with the scale already in it, which is why a change of scale
  // needs a rebuild.
  r.btShape = MakeBulletShape(r.shape);
  btTransform pose = BulletPose(r);
  int group = GroupOf(r.layer), mask = MaskOf(r.layer);
  std::uint32_t slot = r.collider->link_.slot;
  if (r.kind == RecordKind::Body) {
    const Rigidbody& rb = *r.rigidbody;
    // Bullet treats zero mass as immovable, as a kinematic body requires, and such a body keeps
    // zero inertia.
    btScalar mass = r.kinematic ? 0.0f : rb.Mass();
    btVector3 inertia(0, 0, 0);
    if (mass > 0) r.btShape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, r.btShape.get(), inertia);
    // There is no motion state, so the starting pose goes in here and later poses are read from
    // the body itself.
    info.m_startWorldTransform = pose;
    info.m_friction = r.collider->Friction();
    info.m_restitution = r.collider->Bounciness();
    auto body = std::make_unique<btRigidBody>(info);
    int flags = body->getCollisionFlags();
    if (r.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet still finds contacts for a body trigger but does not push on them; CollectPairs reads
    // those manifolds.
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    // Bodies never fall asleep, since setting a velocity would not wake a sleeping one.
    body->setActivationState(DISABLE_DEACTIVATION);
    // Gyroscopic terms only matter for fast-spinning uneven bodies, and cost every step.
    body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // The slot is how CollectPairs gets from a manifold's bodies back to their records.
    body->setUserIndex(static_cast<int>(slot));
    btRigidBody* raw = body.get();
    r.btObject = std::move(body);
    // A glider's Bullet body holds its velocity and pose as last handed over: the world moves it
    // and answers the queries about it.
    r.glider = IsGlider(r);
    if (!r.glider) world->addRigidBody(raw, group, mask);
    // addRigidBody writes the world's gravity into the body, so the body's own settings come after
    // it, here and in RefreshFilters.
    ApplyBodySettings(r, true);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(r.btShape.get());
  object->setWorldTransform(pose);
  object->setFriction(r.collider->Friction());
  object->setRestitution(r.collider->Bounciness());
  object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                            (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  object->setUserIndex(static_cast<int>(slot));
  btCollisionObject* raw = object.get();
  r.btObject = std::move(object);
  world->addCollisionObject(raw, group, mask);
  // With forced box updates off, Bullet skips the boxes of sleeping objects at each step.
  // SyncRecord therefore updates the box itself when a solid moves.
  raw->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::RemoveFromBullet(ColliderRecord& r) {
  if (r.kind == RecordKind::StaticTrigger) {
    grid.Remove(r.gridHandle);
    return;
  }
  if (!r.btObject) return;
  if (r.kind == RecordKind::Body) {
    if (!r.glider) world->removeRigidBody(r.Body());
  } else {
    world->removeCollisionObject(r.btObject.get());
  }
  // The object goes before the shape it points to.
  r.btObject.reset();
  r.btShape.reset();
}

// Returns the serial so that Rebuild can hand it on, or 0 if the collider was not registered.
std::uint32_t PhysicsWorld::Impl::Unregister(Collider& collider) {
  ColliderRecord* found = Find(collider);
  if (!found) {
    collider.link_.Reset();
    return 0;
  }
  ColliderRecord& r = *found;
  std::uint32_t slot = collider.link_.slot;
  std::uint32_t serial = r.serial;
  if (r.kind == RecordKind::Body) {
    Rigidbody& rb = *r.rigidbody;
    if (!r.kinematic) {
      // The body's motion survives a rebuild or a later re-enable.
      rb.velocity_ = FromBt(GliderOut(r)->getLinearVelocity());
      rb.angularVelocity_ = FromBt(r.Body()->getAngularVelocity());
    }
    rb.link_.Reset();
    // The search must succeed, as erasing at end() is undefined: each slot of kind Body has to be
    // in this list, as Register leaves it.
    bodies.erase(std::find(bodies.begin(), bodies.end(), slot));
    if (r.glider) gliders.erase(std::find(gliders.begin(), gliders.end(), slot));
  }
  if (r.kind == RecordKind::StaticSolid) solids.erase(std::find(solids.begin(), solids.end(), slot));
  // Needs the kind and grid handle, so it runs before the record is blanked. The blank record's
  // null collider is what marks the slot as free.
  RemoveFromBullet(r);
  r = ColliderRecord();
  freeSlots.push_back(slot);
  collider.link_.Reset();
  --registered;
  return serial;
}

// Unregister frees the slot last and Register takes the last one freed, so a collider that
// registers again gets the same slot and serial, and handles held outside stay valid. A disabled
// one stays out; one that was not registered gets a new serial.
void PhysicsWorld::Impl::Rebuild(Collider& collider) {
  std::uint32_t serial = Unregister(collider);
  if (collider.IsActiveAndEnabled() && !collider.gameObject().IsDestroyQueued()) {
    Register(collider, serial);
  }
}

void PhysicsWorld::Impl::Sync(Collider& collider) {
  if (ColliderRecord* found = Find(collider)) SyncRecord(*found);
}

// Returns false with nothing changed when the move is not a plain one. The layer is not looked at,
// because RefreshTriggerLayers updates it before the grid pairs are tested.
bool PhysicsWorld::Impl::MoveStaticTrigger(ColliderRecord& r, Vector3 position, Quaternion rotation,
                                           Vector3 scale) {
  if (r.kind != RecordKind::StaticTrigger || !(scale == r.scale) || !(rotation == r.rotation) ||
      r.dimensions.shape == ColliderShape::Plane) {
    return false;
  }
  r.position = position;
  physics_detail::MoveWorldShape(r.shape, r.position, r.rotation, r.scale, r.localCenter);
  grid.Update(r.gridHandle, r.shape.bounds);
  return true;
}

// A field's blades move thousands of times a second, straight up and down: that case touches the
// record, the transform and the grid's box only (not the collider or its object).
void PhysicsWorld::Impl::SyncRecord(ColliderRecord& r) {
  Vector3 position, scale;
  Quaternion rotation;
  r.transform->WorldPose(position, rotation, scale);
  if (MoveStaticTrigger(r, position, rotation, scale)) return;
  Collider& collider = *r.collider;
  int layer = collider.gameObject().Layer();
  // A static trigger has no Bullet filter, so its new layer is simply stored below.
  if (!(scale == r.scale) || (r.kind != RecordKind::StaticTrigger && layer != r.layer)) {
    Rebuild(collider);  // a new Bullet shape or filter
    return;
  }
  r.position = position;
  r.layer = layer;
  // With the same rotation the shape can be shifted in place; a plane is made anew each time.
  if (rotation == r.rotation && r.dimensions.shape != ColliderShape::Plane) {
    physics_detail::MoveWorldShape(r.shape, r.position, r.rotation, r.scale, r.localCenter);
  } else {
    r.rotation = rotation;
    r.shape = MakeWorldShape(r.dimensions, r.position, r.rotation, r.scale, r.localCenter);
  }
  switch (r.kind) {
    case RecordKind::StaticTrigger:
      grid.Update(r.gridHandle, r.shape.bounds);
      break;
    case RecordKind::StaticSolid:
      r.btObject->setWorldTransform(BulletPose(r));
      world->updateSingleAabb(r.btObject.get());
      break;
    case RecordKind::Body: {
      // A glider is brought out to its Bullet body, changed there and taken back in by GliderIn
      // below.
      btRigidBody* body = GliderOut(r);
      btTransform pose = BulletPose(r);
      body->setWorldTransform(pose);
      // Bullet works out a kinematic body's velocity from the gap between its interpolation and
      // world transforms, so the former is left behind. A dynamic body is placed outright, without
      // gaining speed from the jump.
      if (!r.kinematic) {
        body->setInterpolationWorldTransform(pose);
        body->setCenterOfMassTransform(pose);
      }
      if (r.glider) {
        GliderIn(r);
      } else {
        world->updateSingleAabb(body);
      }
      break;
    }
  }
}

// Bullet stores group and mask when an object is added, so a changed layer matrix takes effect
// only by removing and adding it again. Objects, velocities and serials survive, since no record
// is rebuilt.
void PhysicsWorld::Impl::RefreshFilters() {
  matrixVersion = Layers::MatrixVersion();
  for (ColliderRecord& r : records) {
    // Skips free slots and static triggers, whose layers are tested in CollectPairs.
    if (!r.collider || !r.btObject) continue;
    int group = GroupOf(r.layer), mask = MaskOf(r.layer);
    if (r.kind == RecordKind::Body) {
      if (r.glider) continue;  // not in Bullet; its layers are read at every step
      world->removeRigidBody(r.Body());
      world->addRigidBody(r.Body(), group, mask);
      ApplyBodySettings(r, false);
    } else {
      world->removeCollisionObject(r.btObject.get());
      world->addCollisionObject(r.btObject.get(), group, mask);
      r.btObject->setActivationState(ISLAND_SLEEPING);
    }
  }
}

}  // namespace tuft
