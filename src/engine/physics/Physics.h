#pragma once
// Queries on the current engine's physics world, for code that holds no world of its own. Without
// a world they log an error and find nothing.
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace tuft {

class Physics {
 public:
  static bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static std::vector<RaycastHit> SphereCastAll(
      Vector3 origin, float radius, Vector3 direction, float distance, LayerMask mask,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static std::vector<Collider*> OverlapSphere(
      Vector3 center, float radius, LayerMask mask,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
};

}  // namespace tuft
