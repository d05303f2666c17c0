// Ray casts, sphere sweeps and overlap queries: Bullet answers for its objects, the grid for the
// static triggers, the world's own tests for the gliders, and the nearest or combined answer is
// returned.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldState.h"

namespace tuft {
namespace {

using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::ToBt;

// Queries never reach further than this, however long the caller asks for.
constexpr float kLongestQuery = 1.0e6f;

// Accepts Bullet objects by the query's layers alone (the objects' own filters are for pairs).
struct QueryFilter {
  std::uint32_t mask;
  bool triggers;

  // An object passes when its layer bit is in the mask. Without triggers, objects flagged as
  // giving no contact response are turned away as well.
  bool Accepts(const btBroadphaseProxy* proxy) const {
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    if (triggers) return true;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
  }
};

// Bullet's base class keeps the nearest hit; only the choice of objects is replaced, so the
// objects' pair masks play no part in a ray cast.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f)
      : ClosestRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  QueryFilter filter;
};

// Collects every object the moving sphere touches: returning the fraction unchanged keeps
// Bullet from narrowing the sweep to the nearest hit.
struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
  struct Hit {
    const btCollisionObject* object;
    float fraction;
    Vector3 point, normal;
  };
  explicit AllSweepHits(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorld) override {
    // Bullet may give the normal in the hit object's own frame; it is then turned by that object's
    // rotation into world space.
    Vector3 normal =
        FromBt(normalInWorld ? result.m_hitNormalLocal
                             : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                   result.m_hitNormalLocal);
    // The hit point is in world space already, despite its field's name, so it needs no such turn.
    hits.push_back({result.m_hitCollisionObject, result.m_hitFraction,
                    FromBt(result.m_hitPointLocal), normal.Normalized()});
    return m_closestHitFraction;
  }
  QueryFilter filter;
  std::vector<Hit> hits;
};

// Every object overlapping a query object (sweeps miss those at the start, so they ask this too).
struct AllOverlaps : btCollisionWorld::ContactResultCallback {
  struct Hit {
    const btCollisionObject* object;
    Vector3 pointOnOther, normalTowardsQuery;
  };
  AllOverlaps(const btCollisionObject* query, QueryFilter f) : self(query), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != self && filter.Accepts(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    // Bullet also reports near misses with a positive distance; exact touching, at 0, counts as an
    // overlap.
    if (point.getDistance() > 0) return 0;
    // Bullet may pass the pair in either order, so the query's side is found by comparing
    // addresses.
    bool queryFirst = first->getCollisionObject() == self;
    const btCollisionObject* other =
        queryFirst ? second->getCollisionObject() : first->getCollisionObject();
    // The normal points from the second object towards the first.
    Vector3 n = FromBt(point.m_normalWorldOnB).Normalized();
    // Position B lies on the second object, so it is the other's point when the query is first.
    // The normal then already points towards the query; in the opposite order it is flipped.
    hits.push_back({other,
                    FromBt(queryFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA()),
                    queryFirst ? n : -n});
    return 0;
  }
  const btCollisionObject* self;
  QueryFilter filter;
  std::vector<Hit> hits;
};

// NaN is caught first because clamp would hand it back. Negative distances become 0 and infinity
// becomes the longest query.
float Reach(float distance) {
  if (std::isnan(distance)) return 0;
  return std::clamp(distance, 0.0f, kLongestQuery);
}

// Distance from p to the segment a + t d, t in [0, length].
float SegmentDistance(Vector3 a, Vector3 d, float length, Vector3 p) {
  // Needs d to be a unit vector when length is above 0. From the origin along x with length 10,
  // the point (13, 0, 4) gives t = 13, held to 10, and a distance of 5.
  float t = std::clamp(Vector3::Dot(p - a, d), 0.0f, length);
  return (a + d * t - p).Magnitude();
}

}  // namespace

// Asks Bullet first, then the gliders, then the trigger grid, with best shrinking as nearer hits
// turn up. When it returns false, hit is left as it was.
bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                           QueryTriggerInteraction triggers) const {
  const Impl& w = *impl_;
  Vector3 direction = ray.direction.Normalized();
  float length = Reach(maxDistance);
  if (direction == Vector3{} || length <= 0 || mask.value == 0) return false;
  bool withTriggers = triggers == QueryTriggerInteraction::Collide;

  bool found = false;
  float best = length;
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * length);
  ClosestRay closest(from, to, {mask.value, withTriggers});
  w.world->rayTest(from, to, closest);
  if (closest.hasHit()) {
    found = true;
    // Bullet reports a fraction of the segment: 0.25 of a length of 40 is a distance of 10.
    best = closest.m_closestHitFraction * length;
    hit.point = FromBt(closest.m_hitPointWorld);
    hit.normal = FromBt(closest.m_hitNormalWorld).Normalized();
    hit.distance = best;
    // An object's user index is the slot of its record, which leads back to the collider.
    hit.collider =
        w.records[static_cast<std::uint32_t>(closest.m_collisionObject->getUserIndex())].collider;
  }

  // Keeps a hit on the record's shape when it is nearer than what was found.
  auto consider = [&](const ColliderRecord& r) {
    float distance;
    Vector3 normal;
    if (!physics_detail::RayHit(r.shape, ray.origin, direction, best, distance, normal)) return;
    // On a tie the earlier find stays, so Bullet's hit wins over a glider's or a trigger's. While
    // nothing is found, a hit at exactly the full length is still accepted.
    if (found && distance >= best) return;
    found = true;
    best = distance;
    hit.point = ray.origin + direction * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = r.collider;
  };
  // Gliders are solid, as IsGlider refuses triggers, so they are tested whatever the trigger
  // setting says.
  for (std::uint32_t slot : w.gliders) {
    const ColliderRecord& r = w.records[slot];
    if (mask.Contains(r.layer)) consider(r);
  }

  if (withTriggers && w.grid.Count() > 0) {
    Vector3 end = ray.origin + direction * length;
    // The grid walks the full length, not just up to best; consider drops candidates that lie
    // behind the hit already found.
    w.grid.ForEachNearSegment(ray.origin, end, 0.0f, [&](physics_detail::TriggerGrid::Handle h) {
      const ColliderRecord& r = w.records[w.grid.Owner(h)];
      if (mask.Contains(r.collider->gameObject().Layer())) consider(r);
    });
  }
  return found;
}

// Gathers what the sphere overlaps at its start, at distance 0, then what it meets on the way. The
// keep helper merges these into one hit per collider, the nearest, and the result is sorted by
// distance.
std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float distance, LayerMask mask,
                                                    QueryTriggerInteraction triggers) const {
  const Impl& w = *impl_;
  std::vector<RaycastHit> result;
  // Written as a negation so that a NaN radius is refused too; a radius of 0 is allowed.
  if (mask.value == 0 || !(radius >= 0)) return result;
  Vector3 dir = direction.Normalized();
  // A zero direction gives length 0, which leaves just the test at the origin instead of failing
  // the query.
  float length = dir == Vector3{} ? 0.0f : Reach(distance);
  bool withTriggers = triggers == QueryTriggerInteraction::Collide;
  QueryFilter filter{mask.value, withTriggers};
  // Maps a collider to its index in result; an index stays right when the vector grows, where a
  // pointer would not.
  std::unordered_map<const Collider*, std::size_t> seen;
  auto keep = [&](Collider* collider, float at, Vector3 point, Vector3 normal) {
    auto [it, fresh] = seen.emplace(collider, result.size());
    if (fresh) {
      result.push_back({point, normal, at, collider});
    } else if (at < result[it->second].distance) {
      result[it->second] = {point, normal, at, collider};
    }
  };
  auto colliderOf = [&](const btCollisionObject* object) {
    return w.records[static_cast<std::uint32_t>(object->getUserIndex())].collider;
  };

  // Bullet gets a sphere of at least 0.0001, while the glider and trigger tests below use the
  // caller's radius.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(origin)));
  AllOverlaps overlaps(&probe, filter);
  w.world->contactTest(&probe, overlaps);
  for (const auto& o : overlaps.hits)
    keep(colliderOf(o.object), 0, o.pointOnOther, o.normalTowardsQuery);
  if (length > 0) {
    AllSweepHits sweep(filter);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    w.world->convexSweepTest(&sphere, from, to, sweep);
    for (const auto& s : sweep.hits)
      keep(colliderOf(s.object), s.fraction * length, s.point, s.normal);
  }

  for (std::uint32_t slot : w.gliders) {
    const ColliderRecord& r = w.records[slot];
    if (!mask.Contains(r.layer)) continue;
    float at;
    Vector3 point, normal;
    if (physics_detail::SphereSweepHit(r.shape, origin, radius, dir, length, at, point, normal)) {
      keep(r.collider, at, point, normal);
    }
  }

  if (withTriggers && w.grid.Count() > 0) {
    Vector3 end = origin + dir * length;
    w.grid.ForEachNearSegment(origin, end, radius, [&](physics_detail::TriggerGrid::Handle h) {
      const ColliderRecord& r = w.records[w.grid.Owner(h)];
      if (!mask.Contains(r.collider->gameObject().Layer())) return;
      const physics_detail::WorldShape& shape = r.shape;
      // A cheap test before the exact one: with radius 0.5 and a bounding radius of 1, a trigger
      // whose centre is over 1.5 from the path is passed over.
      if (SegmentDistance(origin, dir, length, shape.center) > radius + shape.boundRadius) return;
      float at;
      Vector3 point, normal;
      if (physics_detail::SphereSweepHit(shape, origin, radius, dir, length, at, point, normal)) {
        keep(r.collider, at, point, normal);
      }
    });
  }
  // The stable sort leaves hits at equal distances, such as several starting overlaps at 0, in the
  // order their colliders were first found.
  std::stable_sort(result.begin(), result.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return result;
}

// Collects from Bullet, the gliders and the grid without caring for repeats, then sorts and
// removes them at the end.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) const {
  const Impl& w = *impl_;
  std::vector<Collider*> result;
  // Unlike SphereCastAll, a radius of 0 finds nothing here; NaN is refused as well.
  if (mask.value == 0 || !(radius > 0)) return result;
  bool withTriggers = triggers == QueryTriggerInteraction::Collide;

  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  AllOverlaps overlaps(&probe, {mask.value, withTriggers});
  w.world->contactTest(&probe, overlaps);
  for (const auto& o : overlaps.hits) {
    result.push_back(w.records[static_cast<std::uint32_t>(o.object->getUserIndex())].collider);
  }

  // The same sphere in the world's own form, for the objects that Bullet's contact test does not
  // cover.
  const physics_detail::WorldShape query = physics_detail::MakeWorldShape(
      {ColliderShape::Sphere, {}, radius}, center, Quaternion::Identity(), Vector3::One(), {});
  for (std::uint32_t slot : w.gliders) {
    const ColliderRecord& r = w.records[slot];
    if (mask.Contains(r.layer) && physics_detail::Overlaps(query, r.shape)) {
      result.push_back(r.collider);
    }
  }
  if (withTriggers && w.grid.Count() > 0) {
    // The grid offers candidates by bounding box; the layer and exact overlap tests then decide.
    w.grid.ForEachInBounds(query.bounds, [&](physics_detail::TriggerGrid::Handle h) {
      const ColliderRecord& r = w.records[w.grid.Owner(h)];
      if (!mask.Contains(r.collider->gameObject().Layer())) return;
      if (physics_detail::Overlaps(query, r.shape)) result.push_back(r.collider);
    });
  }
  // Bullet can report several contact points for one object. Sorting by instance id puts those
  // repeats side by side, as unique needs, and gives an order that does not depend on addresses or
  // on which source answered first.
  std::sort(result.begin(), result.end(),
            [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

}  // namespace tuft
