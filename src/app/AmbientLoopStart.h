#pragma once
// Stands in for the game controller, which starts the ambient loop before its first frame.
#include "engine/core/Component.h"

namespace tuft {

class AmbientLoopStart : public Component {
  TUFT_COMPONENT(AmbientLoopStart)
 public:
  AmbientLoopStart() { UseFrameHooks(0); }
  void Start() override;
};

}  // namespace tuft
