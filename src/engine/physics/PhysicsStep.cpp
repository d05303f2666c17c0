// The fixed step of the physics world: transforms in, one Bullet step, poses out, then the pairs
// that started touching and their callbacks.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldState.h"
#include "engine/render/Camera.h"

namespace tuft {
namespace {

using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::PairKey;
using physics_detail::RecordKind;
using physics_detail::ToBt;
using physics_detail::TouchingPair;

constexpr std::uint32_t kNoManifold = ~std::uint32_t{0};
// Solid contacts closer than this count as touching even when the solver had nothing to push.
constexpr float kTouchSlop = 1e-3f;
// How far past a body's bounds its list of nearby static triggers reaches (world units): a saw
// crosses it in a handful of steps, and the list stays short.
constexpr float kNearReach = 0.5f;

using Lanes = physics_detail::NearTriggers::Lanes;

// Bit i set when lane i of a is at most lane i of b in all four pairs (never where one is NaN).
inline unsigned LanesAtMost(Lanes a0, Lanes b0, Lanes a1, Lanes b1, Lanes a2, Lanes b2, Lanes a3,
                            Lanes b3) {
#if defined(__SSE__)
  const __m128 all = _mm_and_ps(_mm_and_ps(_mm_cmple_ps(a0, b0), _mm_cmple_ps(a1, b1)),
                                _mm_and_ps(_mm_cmple_ps(a2, b2), _mm_cmple_ps(a3, b3)));
  return static_cast<unsigned>(_mm_movemask_ps(all));
#else
  const auto all = (a0 <= b0) & (a1 <= b1) & (a2 <= b2) & (a3 <= b3);
  unsigned bits = 0;
  for (int i = 0; i < 4; ++i) bits |= all[i] != 0 ? 1u << i : 0u;
  return bits;
#endif
}

bool IsDynamicBody(const ColliderRecord& r) { return r.kind == RecordKind::Body && !r.kinematic; }

// Calls fn on every enabled component of a live, active object that hears contacts (the others'
// hooks do nothing); callbacks may change the object.
// The list of targets is kept between deliveries; a delivery from inside a callback (which finds
// it taken) makes its own.
template <class Fn>
void Deliver(GameObject& object, Fn&& fn) {
  if (object.IsDestroyQueued() || !object.ActiveInHierarchy()) return;
  static std::vector<Ref<Component>> spare;
  static std::vector<Component*> found;  // emptied again before any callback runs
  std::vector<Ref<Component>> targets;
  targets.swap(spare);
  targets.clear();
  object.GetContactHearers(found);
  for (Component* c : found) targets.emplace_back(c);
  found.clear();
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled() || c->gameObject().IsDestroyQueued()) continue;
    fn(*c);
  }
  spare.swap(targets);
}

struct PendingEvent {
  Ref<Collider> a, b;
  std::uint32_t serialA = 0, serialB = 0;
  bool trigger = false;
  Collision forA, forB;
};

}  // namespace

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  if (!(dt > 0)) {
    Log::Error("PhysicsWorld: a step needs a positive time, got " + fmt::format("{}", dt) + ".");
    return;
  }
  if (Layers::MatrixVersion() != w.matrixVersion) w.RefreshFilters();
  w.PreStep();
  w.MoveGliders(dt);
  w.world->stepSimulation(dt, 0, dt);
  ++w.steps;
  w.PostStep();
  w.CollectPairs();
  w.DispatchNewPairs();
}

void PhysicsWorld::Impl::PreStep() {
  // Rebuilds change the list of bodies, so they wait for the end of the walk.
  std::vector<Collider*> rebuild;
  for (std::uint32_t slot : bodies) {
    ColliderRecord& r = records[slot];
    if (r.collider->gameObject().Layer() != r.layer) {
      rebuild.push_back(r.collider);
      continue;
    }
    const Transform& t = *r.transform;
    if (!(t.Position() == r.position) || !(t.Rotation() == r.rotation)) Sync(*r.collider);
    r.velocityBefore = r.glider ? r.gliderVelocity : FromBt(r.Body()->getLinearVelocity());
  }
  for (Collider* c : rebuild) {
    Rebuild(*c);
    if (ColliderRecord* r = Find(*c); r && r->kind == RecordKind::Body) {
      r->velocityBefore = r->glider ? r->gliderVelocity : FromBt(r->Body()->getLinearVelocity());
    }
  }
}

void PhysicsWorld::Impl::PostStep() {
  for (std::uint32_t slot : bodies) {
    ColliderRecord& r = records[slot];
    const Quaternion shapeRotation = r.rotation;
    if (!r.kinematic) {
      // A glider's Bullet body only turns when it is handed a new pose, and it keeps its origin
      // in the record.
      const btTransform* pose =
          r.glider && !r.gliderTurned ? nullptr : &GliderOut(r)->getWorldTransform();
      r.gliderTurned = false;
      Transform& t = r.collider->transform();
      // Most bodies here never turn (spheres without friction): skip the rotation when Bullet's
      // basis is the one last written.
      if (pose && !(pose->getBasis() == r.lastBasis)) {
        r.lastBasis = pose->getBasis();
        t.SetRotation(FromBt(pose->getRotation()));
        r.rotation = t.Rotation();
      }
      Vector3 origin = r.glider ? r.gliderOrigin : FromBt(pose->getOrigin());
      Vector3 position = r.localCenter == Vector3{}
                             ? origin
                             : origin - r.rotation * Vector3::Scale(r.scale, r.localCenter);
      t.SetPosition(position);
      // Read back, so that only a move by game code differs before the next step.
      r.position = t.Position();
    }
    if (r.rotation == shapeRotation) {
      physics_detail::MoveWorldShape(r.shape, r.position, r.rotation, r.scale, r.localCenter);
    } else {
      r.shape = physics_detail::MakeWorldShape(r.dimensions, r.position, r.rotation, r.scale,
                                               r.localCenter);
    }
  }
}

void PhysicsWorld::Impl::RefreshNearTriggers(physics_detail::NearTriggers& near, Vector3 lo,
                                             Vector3 hi) {
  const bool stale = near.version != grid.LayoutVersion() || lo.x < near.min.x ||
                     lo.z < near.min.z || hi.x > near.max.x || hi.z > near.max.z;
  if (!stale) return;
  const Vector3 reach{kNearReach, 0, kNearReach};
  near.min = lo - reach;
  near.max = hi + reach;
  near.version = grid.LayoutVersion();
  near.extents.clear();
  near.targets.clear();
  // The pairs are sorted by their keys afterwards, so the list's order does not matter.
  grid.ForEachOver(near.min, near.max,
                   [this, &near](physics_detail::TriggerGrid::Handle h, Vector3 min, Vector3 max) {
                     const std::size_t lane = near.targets.size() % 4;
                     if (lane == 0) {
                       const float none = NAN;
                       const Lanes empty{none, none, none, none};
                       near.extents.push_back({empty, empty, empty, empty});
                     }
                     physics_detail::NearTriggers::Quad& quad = near.extents.back();
                     quad.minX[lane] = min.x;
                     quad.negMaxX[lane] = -max.x;
                     quad.minZ[lane] = min.z;
                     quad.negMaxZ[lane] = -max.z;
                     near.targets.push_back({h, grid.Owner(h)});
                   });
}

void PhysicsWorld::Impl::RefreshTriggerLayers() {
  if (layerVersion == GameObject::LayerVersion()) return;
  for (ColliderRecord& r : records) {
    if (r.collider && r.kind == RecordKind::StaticTrigger) {
      r.layer = r.collider->gameObject().Layer();
    }
  }
  layerVersion = GameObject::LayerVersion();
}

void PhysicsWorld::Impl::CollectPairs() {
  touching.clear();
  manifolds.clear();
  auto add = [&](std::uint32_t slotA, std::uint32_t slotB, bool trigger, std::uint32_t manifold,
                 std::uint32_t contact = ~std::uint32_t{0}) {
    const ColliderRecord& a = records[slotA];
    const ColliderRecord& b = records[slotB];
    if (a.serial > b.serial) std::swap(slotA, slotB);
    touching.push_back({PairKey(a.serial, b.serial), slotA, slotB, trigger, manifold, contact});
  };
  for (std::uint32_t i = 0; i < gliderContacts.size(); ++i) {
    const physics_detail::GliderContact& c = gliderContacts[i];
    add(c.glider, c.other, c.trigger, kNoManifold, c.trigger ? kNoManifold : i);
  }

  int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    auto slotA = static_cast<std::uint32_t>(m->getBody0()->getUserIndex());
    auto slotB = static_cast<std::uint32_t>(m->getBody1()->getUserIndex());
    const ColliderRecord& a = records[slotA];
    const ColliderRecord& b = records[slotB];
    bool trigger = a.trigger || b.trigger;
    if (trigger ? (a.kind != RecordKind::Body && b.kind != RecordKind::Body)
                : (!IsDynamicBody(a) && !IsDynamicBody(b))) {
      continue;
    }
    bool touches = false;
    for (int p = 0; p < points && !touches; ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      touches = trigger ? point.getDistance() < 0
                        : point.getDistance() < kTouchSlop || point.getAppliedImpulse() > 0;
    }
    if (!touches) continue;
    std::uint32_t index = kNoManifold;
    if (!trigger) {
      index = static_cast<std::uint32_t>(manifolds.size());
      manifolds.push_back(m);
    }
    add(slotA, slotB, trigger, index);
  }

  if (grid.Count() > 0) {
    RefreshTriggerLayers();
    physics_detail::LayerMaskMemo masks;
    for (std::uint32_t slot : bodies) {
      ColliderRecord& body = records[slot];
      std::uint32_t mask = masks.For(body.layer);
      if (mask == 0) continue;
      const Vector3 lo = body.shape.bounds.Min(), hi = body.shape.bounds.Max();
      const bool sphere = body.shape.type == ColliderShape::Sphere;
      RefreshNearTriggers(body.near, lo, hi);
      // Two passes: the extents over the ground sort out nearly all entries, four at a time and
      // without a branch per entry (which side fails is anybody's guess, so such a branch mostly
      // mispredicts), and only the few left, in their order, read the grid's heights and the
      // owner's record.
      const physics_detail::NearTriggers& near = body.near;
      const Lanes maxX{hi.x, hi.x, hi.x, hi.x}, negMinX{-lo.x, -lo.x, -lo.x, -lo.x};
      const Lanes maxZ{hi.z, hi.z, hi.z, hi.z}, negMinZ{-lo.z, -lo.z, -lo.z, -lo.z};
      nearHits.resize(near.targets.size());
      std::uint32_t hits = 0;
      for (std::uint32_t q = 0; q < near.extents.size(); ++q) {
        const physics_detail::NearTriggers::Quad& quad = near.extents[q];
        unsigned bits = LanesAtMost(quad.minX, maxX, quad.negMaxX, negMinX, quad.minZ, maxZ,
                                    quad.negMaxZ, negMinZ);
        while (bits != 0) {
          nearHits[hits++] = q * 4 + static_cast<std::uint32_t>(__builtin_ctz(bits));
          bits &= bits - 1;
        }
      }
      for (std::uint32_t k = 0; k < hits; ++k) {
        const physics_detail::NearTriggers::Target& e = near.targets[nearHits[k]];
        if (!grid.MeetsHeight(e.handle, lo.y, hi.y)) continue;
        const ColliderRecord& trigger = records[e.owner];
        // The grid's box is the trigger's bounds, so past the tests above the bounds meet, and a
        // saw and a blade need only the exact test.
        const bool overlaps = sphere && trigger.shape.type == ColliderShape::Box
                                  ? physics_detail::SphereMeetsBox(body.shape, trigger.shape)
                                  : physics_detail::Overlaps(body.shape, trigger.shape);
        if (!overlaps) continue;
        if (LayerMask(mask).Contains(trigger.layer)) add(slot, e.owner, true, kNoManifold);
      }
    }
  }

  std::sort(touching.begin(), touching.end(),
            [](const TouchingPair& x, const TouchingPair& y) { return x.key < y.key; });
  touching.erase(
      std::unique(touching.begin(), touching.end(),
                  [](const TouchingPair& x, const TouchingPair& y) { return x.key == y.key; }),
      touching.end());
}

void PhysicsWorld::Impl::DispatchNewPairs() {
  static std::vector<PendingEvent> spare;  // the last step's list, for its capacity
  std::vector<PendingEvent> events;
  events.swap(spare);
  events.clear();
  currentPairs.clear();
  auto previous = previousPairs.begin();
  for (const TouchingPair& pair : touching) {
    currentPairs.push_back(pair.key);
    while (previous != previousPairs.end() && *previous < pair.key) ++previous;
    if (previous != previousPairs.end() && *previous == pair.key) continue;
    ColliderRecord& a = records[pair.slotA];
    ColliderRecord& b = records[pair.slotB];
    PendingEvent& e = events.emplace_back();
    e.a = a.collider;
    e.b = b.collider;
    e.serialA = a.serial;
    e.serialB = b.serial;
    e.trigger = pair.trigger;
    if (pair.trigger) continue;
    e.forA.collider = b.collider;
    e.forA.rigidbody = b.kind == RecordKind::Body ? b.rigidbody : nullptr;
    e.forB.collider = a.collider;
    e.forB.rigidbody = a.kind == RecordKind::Body ? a.rigidbody : nullptr;
    Vector3 va = a.kind == RecordKind::Body ? a.velocityBefore : Vector3{};
    Vector3 vb = b.kind == RecordKind::Body ? b.velocityBefore : Vector3{};
    e.forA.relativeVelocity = va - vb;
    e.forB.relativeVelocity = vb - va;
    if (pair.contact != kNoManifold) {
      const physics_detail::GliderContact& c = gliderContacts[pair.contact];
      const Vector3 towardsA = c.glider == pair.slotA ? c.normal : -c.normal;
      e.forA.contacts.push_back({c.point, towardsA, c.distance, a.collider, b.collider});
      e.forB.contacts.push_back({c.point, -towardsA, c.distance, b.collider, a.collider});
      continue;
    }
    // Contacts are copied now: a callback that removes a collider frees its manifolds.
    btPersistentManifold* m = manifolds[pair.manifold];
    bool aIsBody0 = static_cast<std::uint32_t>(m->getBody0()->getUserIndex()) == pair.slotA;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      if (!(point.getDistance() < kTouchSlop || point.getAppliedImpulse() > 0)) continue;
      Vector3 middle =
          (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
      // Bullet's normal points from body 1 towards body 0.
      Vector3 towardsBody0 = FromBt(point.m_normalWorldOnB).Normalized();
      Vector3 towardsA = aIsBody0 ? towardsBody0 : -towardsBody0;
      e.forA.contacts.push_back({middle, towardsA, point.getDistance(), a.collider, b.collider});
      e.forB.contacts.push_back({middle, -towardsA, point.getDistance(), b.collider, a.collider});
    }
  }
  previousPairs.swap(currentPairs);

  for (const PendingEvent& e : events) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!StillRegistered(a, e.serialA) || !StillRegistered(b, e.serialB)) continue;
    if (e.trigger) {
      Deliver(a->gameObject(), [&](Component& c) { c.OnTriggerEnter(*b); });
    } else {
      Deliver(a->gameObject(), [&](Component& c) { c.OnCollisionEnter(e.forA); });
    }
    // The first side's callbacks may have disabled or removed either collider.
    a = e.a.Get();
    b = e.b.Get();
    if (!StillRegistered(a, e.serialA) || !StillRegistered(b, e.serialB)) continue;
    if (e.trigger) {
      Deliver(b->gameObject(), [&](Component& c) { c.OnTriggerEnter(*a); });
    } else {
      Deliver(b->gameObject(), [&](Component& c) { c.OnCollisionEnter(e.forB); });
    }
  }
  events.clear();
  spare.swap(events);
}

void PhysicsWorld::DispatchPointerTouches() {
  Impl& w = *impl_;
  if (!Input::PointerDown() || Input::PressOverUi()) return;
  std::optional<Ray> ray;
  float reach = w.pointerDistance;
  if (w.pointerSource) {
    ray = w.pointerSource(Input::PointerPosition());
  } else if (Camera* camera = Camera::Main()) {
    ray = camera->ScreenPointToRay(Input::PointerPosition());
    reach = camera->FarClipPlane();
  }
  if (!ray) return;
  RaycastHit hit;
  LayerMask mask(~LayerMask::Of(Layers::kIgnoreRaycast).value);
  if (!Raycast(*ray, reach, mask, hit)) return;
  Deliver(hit.collider->gameObject(), [](Component& c) { c.OnMouseDown(); });
}

}  // namespace tuft
