#pragma once
// One result of a ray cast or sweep. The pointers stay valid until the end of the frame, since
// destruction is deferred until then.
#include "engine/core/Math.h"

namespace tuft {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;       // on the collider's surface
  Vector3 normal;      // of that surface, pointing back towards the query
  float distance = 0;  // along the query's direction; 0 for a sweep's initial overlap
  Collider* collider = nullptr;

  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;  // the collider's body, or null for a static collider
};

}  // namespace tuft
