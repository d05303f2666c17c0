#pragma once
// Spins its object about the world's vertical axis through the object's own position, every
// frame, by `speed` degrees per second of game time.
#include "engine/core/Component.h"

namespace tuft {

class AutoRotate : public Component {
  TUFT_COMPONENT(AutoRotate)
 public:
  float speed = 0;  // degrees per second

  void Update() override;
};

}  // namespace tuft
