/*
 * Turns a click into onClick, or drops it while the button is not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Fields.h"

namespace tuft {

void Button::OnPointerClick() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

TUFT_FIELDS(Button, Selectable) {}

}  // namespace tuft
