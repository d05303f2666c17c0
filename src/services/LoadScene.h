#pragma once
// Announces the game scene to the Android host ("Load" + "GameScene") before its first frame.
#include "engine/core/Component.h"

namespace tuft {

class LoadScene : public Component {
  TUFT_COMPONENT(LoadScene)
 public:
  static constexpr const char* kSceneName = "GameScene";

  LoadScene() { UseFrameHooks(0); }
  void Start() override;
};

}  // namespace tuft
