#pragma once
// The rating prompt. The game offers no rating dialog: Show displays nothing, and the game
// controller only records that the prompt's moment has come (ReviewController). Hide is the
// closing path a designer may wire: it drops the three button listeners (rate opens the store
// page, rate hides, cancel hides), fades the window's graphics (their alpha adapters) to
// transparent over hideTime seconds of game time and then hides the object. Nothing in the game attaches the listeners.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class Button;

class RateWindow : public Component {
  TUFT_COMPONENT(RateWindow)
 public:
  RateWindow() { UseFrameHooks(0); }
  RateWindow(const RateWindow& other);

  Ref<Button> rateButton, cancelButton;
  std::string googlePlayGameURL;  // the game's store page
  float showTime = 0.3f;          // seconds
  float hideTime = 0.3f;          // seconds

  // No effect: the window is not displayed.
  void Show();
  void Hide();
  // Opens googlePlayGameURL in the system's browser or store.
  void OnRateClick();

};

// Hands a web address to the desktop's browser; false with a logged line when it is empty,
// refused or nothing opens it.
bool OpenURL(const std::string& url);

}  // namespace tuft
