/*
 * Counts clicks against a timer that takes them away again, and opens the ad debug menu once they
 * come fast enough. Awake attaches the click handler and starts the timer, and both change the
 * same counter.
 */
#include "services/InvisibleAdDebugButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/Button.h"
#include "services/Ad.h"
#include "utilities/CoroutineUtils.h"

namespace tuft {

// Copies only the linked callback: the counter starts at 0 and the copy looks up its own button in
// Awake.
InvisibleAdDebugButton::InvisibleAdDebugButton(const InvisibleAdDebugButton& other)
    : Component(other), adDebugMode(other.adDebugMode) {}

void InvisibleAdDebugButton::Awake() {
  button = GetComponent<Button>();
  if (Button* own = button.Get()) {
    own->onClick.Add(this, &InvisibleAdDebugButton::OnClick);
  } else {
    Log::Warning("[InvisibleAdDebugButton - Awake] '" + gameObject().Path() +
                 "' has no Button; put the debug button on an object with one.");
  }
  StartCoroutine(Utilities::CoroutineUtils::LoopExecute(
      [this] {
        // The count stops falling at 1, so after one click and a long pause ten quick ones are
        // enough.
        if (clicksCounter > 1) --clicksCounter;
      },
      Wait::Seconds(kCountdownPeriod)));
}

void InvisibleAdDebugButton::OnClick() {
  ++clicksCounter;
  if (clicksCounter <= kClicksToOpen) return;
  Log::Info("AD DEBUG MENU");
  if (adDebugMode) {
    adDebugMode();
  } else {
    Ad::CallDebugMode();
  }
  clicksCounter = 0;
}

TUFT_FIELDS(InvisibleAdDebugButton, Component) {
  fields.Field("button", &InvisibleAdDebugButton::button);
}

}  // namespace tuft
