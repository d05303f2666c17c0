#pragma once
// A transparent button that opens the advertising debug menu after eleven quick clicks: every
// click counts one, and every 0.5 s of game time the count drops by one while it is above 1.
//
// Awake finds the button on this object, attaches the click handler and starts the countdown.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class Button;

class InvisibleAdDebugButton : public Component {
  TUFT_COMPONENT(InvisibleAdDebugButton)
 public:
  static constexpr std::int32_t kClicksToOpen = 10;  // exceeded by the eleventh quick click
  static constexpr float kCountdownPeriod = 0.5f;

  InvisibleAdDebugButton() { UseFrameHooks(0); }
  InvisibleAdDebugButton(const InvisibleAdDebugButton& other);

  // The game controller's ad debug mode, linked by the scene; Ad::CallDebugMode when unlinked.
  std::function<void()> adDebugMode;

  std::int32_t ClicksCounter() const { return clicksCounter; }
  void OnClick();

  void Awake() override;

 private:
  Ref<Button> button;
  std::int32_t clicksCounter = 0;
};

}  // namespace tuft
