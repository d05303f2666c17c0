// Gliders: spheres that slide on a plane at the velocity they are given (no gravity, drag,
// friction or bounciness; y and every turn frozen), as the field's saws do. Bullet's whole step (broadphase pairs,
// narrowphase, solver, integration) is far more than they need, so the world moves them itself:
// along their velocity, out of the solids they run into, and apart from each other, taking from
// their velocities what points into the contact (no bounce, as with Bullet's default restitution
// of 0). Bullet does not see them at all: the queries test them beside Bullet's answers, as they
// test the static triggers.
#include <algorithm>
#include <cmath>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldState.h"

namespace tuft {
namespace {

using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::GliderContact;
using physics_detail::RecordKind;
using physics_detail::ToBt;
using physics_detail::WorldShape;

// Contacts closer than this count as touching, as for the pairs Bullet finds.
constexpr float kTouchSlop = 1e-3f;

// The separation of a sphere from a shape and the unit normal from the shape towards the sphere's
// centre; false when they are not within reach of touching.
bool SphereContact(Vector3 center, float radius, const WorldShape& other, float& separation,
                   Vector3& normal) {
  switch (other.type) {
    case ColliderShape::Sphere: {
      const Vector3 d = center - other.center;
      const float reach = radius + other.radius + kTouchSlop;
      const float sq = d.SqrMagnitude();
      if (sq >= reach * reach) return false;
      const float length = std::sqrt(sq);
      normal = length > 0 ? d / length : Vector3(1, 0, 0);
      separation = length - radius - other.radius;
      return true;
    }
    case ColliderShape::Box: {
      const Vector3 q = physics_detail::ClosestPointOnBox(other, center);
      const Vector3 d = center - q;
      const float sq = d.SqrMagnitude();
      const float reach = radius + kTouchSlop;
      if (sq >= reach * reach) return false;
      if (sq > 0) {
        const float length = std::sqrt(sq);
        normal = d / length;
        separation = length - radius;
        return true;
      }
      // The centre is inside: out through the nearest face.
      const Vector3 local = center - other.center;
      const float half[3] = {other.half.x, other.half.y, other.half.z};
      float least = INFINITY;
      for (int i = 0; i < 3; ++i) {
        const float along = Vector3::Dot(local, other.axis[i]);
        const float depth = half[i] - std::abs(along);
        if (depth < least) {
          least = depth;
          normal = along < 0 ? -other.axis[i] : other.axis[i];
        }
      }
      separation = -least - radius;
      return true;
    }
    case ColliderShape::Plane: {
      separation = Vector3::Dot(center - other.center, other.normal) - radius;
      normal = other.normal;
      return separation < kTouchSlop;
    }
  }
  return false;
}

}  // namespace

bool PhysicsWorld::Impl::IsGlider(const ColliderRecord& r) {
  if (r.kind != RecordKind::Body || r.kinematic || r.trigger || !r.rigidbody) return false;
  if (r.dimensions.shape != ColliderShape::Sphere) return false;
  // Bullet combines friction and bounciness as products: with the glider's own at 0, every
  // contact of it is frictionless and dead, as the world's arithmetic makes it.
  if (r.collider->Friction() != 0 || r.collider->Bounciness() != 0) return false;
  const Rigidbody& body = *r.rigidbody;
  const RigidbodyConstraints c = body.Constraints();
  return !body.UseGravity() && body.Drag() == 0 &&
         HasConstraint(c, RigidbodyConstraints::FreezePositionY) &&
         HasConstraint(c, RigidbodyConstraints::FreezeRotationX) &&
         HasConstraint(c, RigidbodyConstraints::FreezeRotationY) &&
         HasConstraint(c, RigidbodyConstraints::FreezeRotationZ);
}

btRigidBody* PhysicsWorld::Impl::GliderOut(ColliderRecord& r) {
  btRigidBody* body = r.Body();
  if (!r.glider || !r.gliderStale) return body;
  btTransform pose = body->getWorldTransform();
  pose.setOrigin(ToBt(r.gliderOrigin));
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  body->setLinearVelocity(ToBt(r.gliderVelocity));
  r.gliderStale = false;
  return body;
}

void PhysicsWorld::Impl::GliderIn(ColliderRecord& r) {
  if (!r.glider) return;
  const btRigidBody* body = r.Body();
  r.gliderOrigin = FromBt(body->getWorldTransform().getOrigin());
  r.gliderVelocity = FromBt(body->getLinearVelocity());
  r.gliderFactor = FromBt(body->getLinearFactor());
  r.gliderStale = false;
  r.gliderTurned = true;
}

void PhysicsWorld::Impl::MoveGliders(float dt) {
  gliderContacts.clear();
  if (gliders.empty()) return;
  // Velocities and centres move in a copy and go back to the records at the end, in the gliders'
  // order; the Bullet bodies are left behind until something asks them.
  struct Motion {
    Vector3 center, velocity, factor;
    float radius, inverseMass;
    std::uint32_t group, mask;
  };
  static std::vector<Motion> motions;
  // What does not move with them: solids, and the bodies that Bullet moves; with its layer bits
  // and bounds, so that most are passed over without their records.
  struct Fixed {
    std::uint32_t slot, group, mask;
    Vector3 min, max;
  };
  static std::vector<Fixed> fixed;
  motions.clear();
  fixed.clear();
  physics_detail::LayerMaskMemo masks;
  for (std::uint32_t slot : gliders) {
    ColliderRecord& r = records[slot];
    // Forces gather in the Bullet body; without any, its total is the zero that clearing leaves.
    Vector3 force;
    if (r.gliderForced) {
      btRigidBody* body = r.Body();
      force = FromBt(body->getTotalForce());
      body->clearForces();
      r.gliderForced = false;
    }
    const Vector3 factor = r.gliderFactor;
    // Forces act over the step, as Bullet integrates them; impulses are in the velocity already.
    Vector3 velocity = r.gliderVelocity + Vector3::Scale(force, factor) * (dt / r.mass);
    velocity = Vector3::Scale(velocity, factor);
    const Vector3 center = r.gliderOrigin + velocity * dt;
    motions.push_back({center, velocity, factor, r.shape.radius, 1.0f / r.mass,
                       LayerMask::Of(r.layer).value, masks.For(r.layer)});
  }
  auto addFixed = [&](std::uint32_t slot) {
    const ColliderRecord& r = records[slot];
    fixed.push_back({slot, LayerMask::Of(r.layer).value, masks.For(r.layer),
                     r.shape.bounds.Min(), r.shape.bounds.Max()});
  };
  for (std::uint32_t slot : solids) addFixed(slot);
  for (std::uint32_t slot : bodies) {
    if (!records[slot].glider) addFixed(slot);
  }

  auto keepOut = [](Motion& m, Vector3 normal, float separation, float share) {
    if (separation < 0) m.center += Vector3::Scale(normal, m.factor) * (-separation * share);
  };
  auto meetFixed = [&](std::size_t g, const Fixed& f) {
    Motion& m = motions[g];
    if ((m.group & f.mask) == 0 || (f.group & m.mask) == 0) return;
    const float reach = m.radius + kTouchSlop;
    if (m.center.x + reach < f.min.x || m.center.x - reach > f.max.x ||
        m.center.y + reach < f.min.y || m.center.y - reach > f.max.y ||
        m.center.z + reach < f.min.z || m.center.z - reach > f.max.z) {
      return;
    }
    const ColliderRecord& other = records[f.slot];
    float separation = 0;
    Vector3 normal;
    if (!SphereContact(m.center, m.radius, other.shape, separation, normal)) return;
    if (other.trigger) {
      if (separation < 0) {
        gliderContacts.push_back({gliders[g], f.slot, true, m.center, normal, separation});
      }
      return;
    }
    keepOut(m, normal, separation, 1.0f);
    const float into = Vector3::Dot(m.velocity, normal);
    if (into < 0) m.velocity -= Vector3::Scale(normal, m.factor) * into;
    const Vector3 point = m.center - normal * (m.radius + std::min(separation, 0.0f) * 0.5f);
    gliderContacts.push_back({gliders[g], f.slot, false, point, normal, separation});
  };
  for (std::size_t g = 0; g < gliders.size(); ++g) {
    for (const Fixed& f : fixed) meetFixed(g, f);
  }
  // Glider against glider: both give way, in the ratio of their masses, and what they close on
  // each other with goes, their common motion stays. Sorted along x, each glider is held only
  // against those whose extents along x reach its own.
  static std::vector<std::uint32_t> byX;
  byX.resize(motions.size());
  for (std::uint32_t i = 0; i < byX.size(); ++i) byX[i] = i;
  auto left = [](const Motion& m) { return m.center.x - m.radius; };
  std::sort(byX.begin(), byX.end(), [&](std::uint32_t x, std::uint32_t y) {
    const float lx = left(motions[x]), ly = left(motions[y]);
    return lx < ly || (lx == ly && x < y);
  });
  for (std::size_t i = 0; i < byX.size(); ++i) {
    const float right = motions[byX[i]].center.x + motions[byX[i]].radius + kTouchSlop;
    for (std::size_t j = i + 1; j < byX.size() && left(motions[byX[j]]) <= right; ++j) {
      const std::size_t a = std::min(byX[i], byX[j]), b = std::max(byX[i], byX[j]);
      Motion& ma = motions[a];
      Motion& mb = motions[b];
      if ((ma.group & mb.mask) == 0 || (mb.group & ma.mask) == 0) continue;
      const Vector3 d = ma.center - mb.center;
      const float reach = ma.radius + mb.radius + kTouchSlop;
      const float sq = d.SqrMagnitude();
      if (sq >= reach * reach) continue;
      const float length = std::sqrt(sq);
      const Vector3 normal = length > 0 ? d / length : Vector3(1, 0, 0);  // from b towards a
      const float separation = length - ma.radius - mb.radius;
      const float total = ma.inverseMass + mb.inverseMass;
      keepOut(ma, normal, separation, ma.inverseMass / total);
      keepOut(mb, -normal, separation, mb.inverseMass / total);
      const float closing = Vector3::Dot(ma.velocity - mb.velocity, normal);
      if (closing < 0) {
        const float impulse = -closing / total;
        ma.velocity += Vector3::Scale(normal, ma.factor) * (impulse * ma.inverseMass);
        mb.velocity -= Vector3::Scale(normal, mb.factor) * (impulse * mb.inverseMass);
      }
      const Vector3 point = ma.center - normal * (ma.radius + std::min(separation, 0.0f) * 0.5f);
      gliderContacts.push_back({gliders[a], gliders[b], false, point, normal, separation});
    }
  }

  for (std::size_t g = 0; g < gliders.size(); ++g) {
    ColliderRecord& r = records[gliders[g]];
    r.gliderOrigin = motions[g].center;
    r.gliderVelocity = motions[g].velocity;
    r.gliderStale = true;
  }
}

}  // namespace tuft
