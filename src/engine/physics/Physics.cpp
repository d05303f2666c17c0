/*
 * Forwards static queries to the current engine's physics world. Each one fetches the world
 * through WorldFor at the time of the call, so nothing is cached between engines, and passes its
 * arguments on unchanged.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"

namespace tuft {
namespace {
// Returns null after logging, with the query's name in the message; callers must test the result
// before using it.
PhysicsWorld* WorldFor(const char* query) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    Log::Error(std::string("Physics.") + query +
               ": the engine has no physics world; create a "
               "PhysicsWorld for it first.");
  }
  return world;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = WorldFor("Raycast");
  // Without a world the second operand is not evaluated, so hit keeps what the caller put there.
  return world && world->Raycast(ray, maxDistance, mask, hit, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float distance, LayerMask mask,
                                               QueryTriggerInteraction triggers) {
  PhysicsWorld* world = WorldFor("SphereCastAll");
  if (!world) return {};
  return world->SphereCastAll(origin, radius, direction, distance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* world = WorldFor("OverlapSphere");
  if (!world) return {};
  return world->OverlapSphere(center, radius, mask, triggers);
}

}  // namespace tuft
