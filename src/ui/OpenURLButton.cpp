#include "ui/OpenURLButton.h"

#include "engine/ui/Button.h"

namespace tuft {

void OpenURLButton::Awake() {}

void OpenURLButton::OnClick() {}

void OpenURLButton::RemapReferences(const CloneMap& map) { button = map.Map(button); }

}  // namespace tuft
