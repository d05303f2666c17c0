#pragma once
// What OnCollisionEnter receives: the other collider and the contacts of the step that found it.
// Every contact normal points from the other collider towards the receiving one, so for a ball
// landing on the ground the ball sees normals pointing up and the ground sees them pointing down.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace tuft {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;         // world space, midway between the two surfaces
  Vector3 normal;        // unit, from the other collider towards this one
  float separation = 0;  // negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null when it is static
  // The receiver's velocity minus the other's, as they were before the step.
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;  // at least one

  GameObject& gameObject() const;  // the other object
  Transform& transform() const;
  std::size_t ContactCount() const { return contacts.size(); }
  const ContactPoint& GetContact(std::size_t index) const { return contacts.at(index); }
};

}  // namespace tuft
