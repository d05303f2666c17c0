#pragma once
// A push button: a press and release over the same button, while it is interactable, raises
// onClick once.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace tuft {

class Button final : public Selectable {
  TUFT_COMPONENT(Button)
 public:
  Button() = default;

  Event<> onClick;

  // Raises onClick when the button is interactable; the event system calls it for a click.
  void OnPointerClick() override;
};

}  // namespace tuft
