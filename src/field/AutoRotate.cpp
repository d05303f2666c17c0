/*
 * Advances an object's spin each frame by a step scaled to the elapsed time.
 */
#include "field/AutoRotate.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace tuft {

void AutoRotate::Update() {
  Transform& t = transform();
  const Quaternion turn = Quaternion::AngleAxis(speed * Time::DeltaTime(), Vector3::Up());
  // Multiplying from the left turns about the world's axis even when the object is tilted.
  t.SetRotation(turn * t.Rotation());
}

TUFT_FIELDS(AutoRotate, Component) {
  fields.Field("speed", &AutoRotate::speed).Unit("degrees per second");
}

}  // namespace tuft
