#include "engine/ui/Button.h"

namespace tuft {

void Button::OnPointerClick() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace tuft
