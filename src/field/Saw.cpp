/*
 * Holds a velocity in the ground plane that Init aims, OnCollisionEnter turns and FixedUpdate
 * hands to the body each physics step. A bounce is worked out from this kept velocity, not from
 * the body's, and is scaled back to the current speed. The free functions at the end convert
 * collision sounds to and from JSON.
 */
#include "field/Saw.h"

#include <nlohmann/json.hpp>

#include "audio/SoundsController.h"
#include "engine/core/Fields.h"
#include "engine/physics/LayerMaskField.h"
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
  // A zero velocity marks a saw not yet aimed. A call with speed 0 leaves it zero too, so the next
  // call starts from startDirection again.
  if (currentVelocity_ != Vector3::Zero()) {
    Vector3 heading = currentVelocity_;
    if (Rigidbody* body = rb.Get()) {
      const Vector3 actual = Planar(body->Velocity());
      // A body at rest or moving straight up or down has no planar heading, and the kept one then
      // stands.
      if (actual.Normalized() != Vector3::Zero()) heading = actual;
    }
    currentVelocity_ = heading.Normalized() * speed;
    return;
  }
  const float length = startDirection.Magnitude();
  // A startDirection of (3, 4) becomes (0.6, 0.8), which at speed 5 gives the velocity (3, 0, 4).
  // A zero direction skips the division and leaves the saw still.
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
    // Turning the normal turns the way out by twice as much: a random value of 0.75 gives 22.5
    // degrees, so the saw leaves 45 degrees off the line it came in on.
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

void WriteField(const Saw::CollisionSound& value, nlohmann::json& out) {
  out = nlohmann::json::object();
  WriteField(value.mask, out["layers"]);
  for (const auto& [name, type] : SoundTypeNames()) {
    if (type == value.type) out["type"] = std::string(name);
  }
}

bool ReadField(const nlohmann::json& in, Saw::CollisionSound& value, FieldReader& reader) {
  // With both keys known to be present, a size other than 2 means an extra key.
  if (!in.is_object() || !in.contains("layers") || !in.contains("type") || in.size() != 2) {
    reader.Error("expected {\"layers\": [layer names], \"type\": \"SoundType\"}, found " +
                 FieldCodec::Describe(in));
    return false;
  }
  // Work on a copy, so a failure in either key leaves the caller's value as it was. Both keys are
  // read even if the first fails, so both errors get reported.
  Saw::CollisionSound read = value;
  bool ok = true;
  {
    auto scope = reader.Key("layers");
    ok = ReadField(in["layers"], read.mask, reader) && ok;
  }
  {
    auto scope = reader.Key("type");
    const EnumNames<SoundType>& names = SoundTypeNames();
    std::vector<std::string_view> known;
    for (const auto& entry : names) known.push_back(entry.first);
    std::size_t index = 0;
    if (FieldCodec::ReadName(in["type"], known, index, reader)) {
      read.type = names[index].second;
    } else {
      ok = false;
    }
  }
  if (ok) value = read;
  return ok;
}

TUFT_FIELDS(Saw, Component) {
  fields.Field("rb", &Saw::rb);
  fields.Enum("type", &Saw::type, UpgradeTypeNames());
  fields.Field("startDirection", &Saw::startDirection).Unit("x: world x, y: world z; normalised");
  fields.Field("speed", &Saw::speed).Unit("world units per second").Min(0);
  fields.Field("sounds", &Saw::sounds);
}

}  // namespace tuft
