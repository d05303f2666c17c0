/*
 * Only registers the button and address as fields; waking and clicking have empty bodies.
 */
#include "ui/OpenURLButton.h"

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"

namespace tuft {

void OpenURLButton::Awake() {}

void OpenURLButton::OnClick() {}

TUFT_FIELDS(OpenURLButton, Component) {
  fields.Field("button", &OpenURLButton::button);
  fields.Field("url", &OpenURLButton::url);
}

}  // namespace tuft
