#include "field/Saw.h"

#include "audio/SoundsController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace tuft {
namespace {

constexpr float kHeadOnSqrDistance = 1e-10f;  // d + n shorter than 1e-5: a head-on hit
constexpr float kHeadOnTurnDegrees = 90.0f;    // the normal turns by up to half of it either way

Vector3 Planar(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

void Saw::Init(double value) {
  speed = static_cast<float>(value);
  if (currentVelocity_ != Vector3::Zero()) {
    Vector3 heading = currentVelocity_;
    if (Rigidbody* body = rb.Get()) {
      const Vector3 actual = Planar(body->Velocity());
      if (actual.Normalized() != Vector3::Zero()) heading = actual;
    }
    currentVelocity_ = heading.Normalized() * speed;
    return;
  }
  const float length = startDirection.Magnitude();
  if (length > 0) startDirection = startDirection / length;
  currentVelocity_ = Vector3(startDirection.x, 0, startDirection.y) * speed;
}

void Saw::FixedUpdate() {
  if (Rigidbody* body = rb.Get()) body->SetVelocity(currentVelocity_);
}

void Saw::OnCollisionEnter(const Collision& collision) {
  Vector3 normal = collision.GetContact(0).normal;
  const Vector3 direction = currentVelocity_.Normalized();
  // Straight into the surface: turn the normal so the saw leaves on a new track.
  if ((direction + normal).SqrMagnitude() < kHeadOnSqrDistance) {
    const float degrees = (Random::Shared().Value() - 0.5f) * kHeadOnTurnDegrees;
    normal = Quaternion::AngleAxis(degrees, Vector3::Up()) * normal;
  }
  // A contact from above or below has no planar reflection: the saw keeps its heading.
  const Vector3 reflected = Planar(Vector3::Reflect(direction, normal)).Normalized();
  if (reflected != Vector3::Zero()) currentVelocity_ = reflected * speed;
  if (collision.collider) PlaySounds(collision.collider->Layer());
}

void Saw::PlaySounds(int otherLayer) const {
  SoundsController* controller = SoundsController::Instance();
  if (!controller) return;
  for (const CollisionSound& sound : sounds) {
    if (sound.mask.Contains(otherLayer)) controller->Play(sound.type);
  }
}

TUFT_FIELDS(Saw, Component) {
  fields.Field("rb", &Saw::rb);
  fields.Enum("type", &Saw::type, UpgradeTypeNames());
  fields.Field("startDirection", &Saw::startDirection).Unit("x: world x, y: world z; normalised");
  fields.Field("speed", &Saw::speed).Unit("world units per second").Min(0);
}

}  // namespace tuft
