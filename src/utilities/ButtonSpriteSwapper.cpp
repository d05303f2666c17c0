/*
 * Ties a toggle's value to the sprite of its target graphic through the toggle's change event.
 * Awake has to store the toggle before OnEnable can subscribe to it; without a toggle the
 * component does nothing.
 */
#include "utilities/ButtonSpriteSwapper.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace tuft::Utilities {

Toggle* ButtonSpriteSwapper::GetToggle() const { return toggle_.Get(); }

void ButtonSpriteSwapper::Awake() { toggle_ = GetComponent<Toggle>(); }

void ButtonSpriteSwapper::OnEnable() {
  if (Toggle* toggle = toggle_.Get())
    toggle->onValueChanged.Add(this, &ButtonSpriteSwapper::OnValueChanged);
}

void ButtonSpriteSwapper::OnDisable() {
  if (Toggle* toggle = toggle_.Get()) {
    // Takes the same object and method pair that OnEnable added.
    toggle->onValueChanged.Remove(this, &ButtonSpriteSwapper::OnValueChanged);
  }
}

void ButtonSpriteSwapper::OnValueChanged(bool isOn) {
  Toggle* toggle = toggle_.Get();
  // The target graphic may be absent or not an Image; the cast then gives null and the picture is
  // left alone.
  auto* image = toggle ? dynamic_cast<Image*>(toggle->TargetGraphic()) : nullptr;
  if (image) image->SetSprite(isOn ? buttonOn : buttonOff);
}

TUFT_FIELDS(ButtonSpriteSwapper, Component) {
  fields.Field("toggle", &ButtonSpriteSwapper::toggle_);
}

}  // namespace tuft::Utilities
