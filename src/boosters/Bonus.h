#pragma once
// A bonus pickup: a small physics body that tumbles on the field for lifeTime seconds, scaled
// along sizeByLifetime, never faster than maxSpeed and never rising. A touch of its collider (a
// ray from the main camera through the pointer, against the pickup's own layer) claims the press,
// so the same tap starts no finger cut, and sets off its effect; untouched, it vanishes.
//
// Hooks: Update ages and scales it and takes a tap; FixedUpdate limits its velocity;
// OnMouseDown (the engine's touch of its collider) takes a tap too.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class BonusEffect;
class Rigidbody;

class Bonus final : public Component {
  TUFT_COMPONENT(Bonus)
 public:
  Bonus() { UseFrameHooks(kUpdate | kFixedUpdate); }
  Bonus(const Bonus& other);

  // ---- Designer data.
  Ref<BonusEffect> effectPrefab;  // a template
  Ref<Rigidbody> rb;              // found on the object when not set
  float lifeTime = 4;             // seconds of game time
  float maxSpeed = 5;             // world units per second
  AnimationCurve sizeByLifetime = AnimationCurve::Linear(0, 1, 1, 1);  // share of lifeTime -> scale

  // Sets the effect off now at the pickup's position and destroys the pickup (once).
  void Activate();
  Rigidbody* RB() const { return rb.Get(); }
  float Timer() const { return timer; }
  bool Activated() const { return activated_; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnMouseDown() override;

 private:
  bool PointerOnMe() const;
  void Touched();

  float timer = 0;
  bool activated_ = false;
};

}  // namespace tuft
