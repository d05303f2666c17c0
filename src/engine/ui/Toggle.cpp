/*
 * Holds an on/off value and mirrors it in a graphic's tint alpha; SetIsOn adds the event on top of
 * SetIsOnWithoutNotify, which does the storing and showing.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace tuft {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  // Raised last, so listeners already find the new value stored and shown.
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

tuft::Graphic* Toggle::Graphic() const { return graphic_.Get(); }

void Toggle::SetGraphic(tuft::Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::OnPointerClick() {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (tuft::Graphic* graphic = graphic_.Get()) graphic->SetTintAlpha(isOn_ ? 1.0f : 0.0f);
}

TUFT_FIELDS(Toggle, Selectable) {
  fields.Field("graphic", &Toggle::graphic_);
  // Uses the quiet setter, so writing the field raises no event.
  fields.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
}

}  // namespace tuft
