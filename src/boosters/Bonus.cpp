/*
 * Runs a pickup from its drop to a tap or the end of its life. Each frame Update looks for a tap
 * first and only then ages and scales the body, while FixedUpdate corrects its velocity in physics
 * steps. Taps from Update and from OnMouseDown meet in Touched, which leads to Activate; running
 * out of time sets no effect off. Both endings set activated_, after which the hooks do nothing
 * more.
 */
#include "boosters/Bonus.h"

#include <algorithm>

#include "boosters/BonusEffect.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace tuft {

// timer and activated_ keep their defaults, so a copy starts a full life even when its source is
// aged or spent.
Bonus::Bonus(const Bonus& other)
    : Component(other),
      effectPrefab(other.effectPrefab),
      rb(other.rb),
      lifeTime(other.lifeTime),
      maxSpeed(other.maxSpeed),
      sizeByLifetime(other.sizeByLifetime) {}

void Bonus::Awake() {
  if (!rb) rb = GetComponent<Rigidbody>();
}

void Bonus::Update() {
  if (activated_) return;
  if (Input::PointerDown() && !Input::PressOverUi() && PointerOnMe()) {
    Touched();
    return;
  }
  // With a lifeTime of 4 and 1 s gone the share is 0.25. A lifeTime of 0 or less gives a share of
  // 1, so an untapped pickup goes at its first update.
  const float life = lifeTime > 0 ? lifeTime : 0;
  timer = std::min(timer + Time::DeltaTime(), life);
  const float share = life > 0 ? timer / life : 1;
  const float scale = sizeByLifetime.Evaluate(share);
  transform().SetLocalScale(Vector3{1, 1, 1} * std::max(scale, 1e-3f));
  if (Collider* collider = GetComponent<Collider>()) collider->SyncTransform();
  if (share >= 1) {
    activated_ = true;  // spent: a late tap sets nothing off
    Destroy(&gameObject());
  }
}

void Bonus::FixedUpdate() {
  Rigidbody* body = rb.Get();
  if (!body || activated_) return;
  Vector3 velocity = body->Velocity();
  const float speed = velocity.Magnitude();
  // Only the length is cut: at a maxSpeed of 5 a speed of 10 is halved on every axis. Mirroring y
  // afterwards keeps the length, so the limit still holds.
  if (speed > maxSpeed && speed > 0) velocity = velocity * (maxSpeed / speed);
  // The pickup never rises: the launch's upward part turns downward at the first step.
  if (velocity.y > 0) velocity.y = -velocity.y;
  body->SetVelocity(velocity);
}

void Bonus::OnMouseDown() {
  if (!activated_) Touched();
}

void Bonus::Touched() {
  // Claimed like a press on the interface, so that the field cuts nothing with it.
  Input::SetPressOverUi(true);
  Haptics::MediumImpact();
  Activate();
}

bool Bonus::PointerOnMe() const {
  Camera* camera = Camera::Main();
  if (!camera) return false;
  RaycastHit hit;
  const LayerMask mine = LayerMask::Of(gameObject().Layer());
  if (!Physics::Raycast(camera->ScreenPointToRay(Input::PointerPosition()),
                        camera->FarClipPlane(), mine, hit)) {
    return false;
  }
  // Other objects can share the layer and be hit instead, so the hit must belong to this very
  // object.
  return hit.collider && &hit.collider->gameObject() == &gameObject();
}

void Bonus::Activate() {
  if (activated_) return;
  activated_ = true;
  if (BonusEffect* effect = effectPrefab.Get()) {
    effect->Show(transform().Position(), transform().Parent());
  }
  Destroy(&gameObject());
}


// sizeByLifetime is a curve, which scene files do not carry yet: the bonus data sets it.
TUFT_FIELDS(Bonus, Component) {
  fields.Field("effectPrefab", &Bonus::effectPrefab);
  fields.Field("rb", &Bonus::rb);
  fields.Field("lifeTime", &Bonus::lifeTime).Unit("seconds of game time").Min(0);
  fields.Field("maxSpeed", &Bonus::maxSpeed).Unit("world units per second").Min(0);
  fields.Field("sizeByLifetime", &Bonus::sizeByLifetime).Unit("scale over the share of lifeTime");
}

}  // namespace tuft
