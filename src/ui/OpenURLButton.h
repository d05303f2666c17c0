#pragma once
// A link button placed by the designer. It is deliberately inert: it neither listens to its
// button nor opens its address, so a stray press in a shipped scene never leaves the game.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class Button;

class OpenURLButton : public Component {
  TUFT_COMPONENT(OpenURLButton)
 public:
  OpenURLButton() { UseFrameHooks(0); }

  Ref<Button> button;
  std::string url;

  // Both connect and open nothing (see above).
  void Awake() override;
  void OnClick();

};

}  // namespace tuft
