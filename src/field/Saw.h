#pragma once
// A drone: a saw that slides over the field at a constant speed in the ground plane and bounces
// off whatever solid it hits. Every physics step rewrites the body's velocity with the kept one,
// so friction, gravity and impacts never slow it or lift it off the plane. It cuts blades only by
// entering their triggers on the layer "Saw"; it knows nothing of grass.
#include <vector>

#include "audio/SoundType.h"
#include "engine/core/Component.h"
#include "engine/core/FieldIo.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "model/UpgradeType.h"

namespace tuft {

class Rigidbody;

class Saw : public Component {
  TUFT_COMPONENT(Saw)
 public:
  // A sound played when the saw hits an object on one of the mask's layers.
  struct CollisionSound {
    LayerMask mask;
    SoundType type = SoundType::SawsCollisions;
  };

  Saw() { UseFrameHooks(kFixedUpdate); }

  // ---- Designer data (the drone template).
  Ref<Rigidbody> rb;
  UpgradeType type = UpgradeType::Drone1;  // the drone upgrade this saw belongs to
  Vector2 startDirection;                  // x: world x, y: world z; normalised when used
  float speed = 5.0f;                      // world units per second
  std::vector<CollisionSound> sounds;      // all entries naming the other's layer play, in order

  // Sets the speed and aims the velocity: along startDirection on the first call, along the
  // body's actual heading afterwards.
  void Init(double value = 0.0);
  Vector3 CurrentVelocity() const { return currentVelocity_; }

  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void PlaySounds(int otherLayer) const;

  Vector3 currentVelocity_;  // y is 0 once set
};

// A collision sound in a scene file: {"layers": ["Walls"], "type": "SawCollisionWall"}.
void WriteField(const Saw::CollisionSound& value, nlohmann::json& out);
bool ReadField(const nlohmann::json& in, Saw::CollisionSound& value, FieldReader& reader);

}  // namespace tuft
