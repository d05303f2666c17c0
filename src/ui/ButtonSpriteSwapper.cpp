/*
 * Keeps a toggle's picture in step with its value: Awake adds the listener, each change swaps the
 * sprite and then reports the value to the host, and OnDestroy removes the listener again.
 */
#include "ui/ButtonSpriteSwapper.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "services/SendMsgAndroidUtil.h"

namespace tuft {

void ButtonSpriteSwapper::Awake() {
  toggle_ = GetComponent<Toggle>();
  if (Toggle* toggle = toggle_.Get()) {
    toggle->onValueChanged.Add(this, &ButtonSpriteSwapper::OnValueChanged);
  }
}

// The toggle may outlive this component; it must not call into a destroyed one.
void ButtonSpriteSwapper::OnDestroy() {
  if (Toggle* toggle = toggle_.Get()) {
    toggle->onValueChanged.Remove(this, &ButtonSpriteSwapper::OnValueChanged);
  }
}

void ButtonSpriteSwapper::OnValueChanged(bool isOn) {
  Toggle* toggle = toggle_.Get();
  // A target graphic that is missing or not an Image only loses the picture change; the host is
  // still told.
  if (auto* image = toggle ? dynamic_cast<Image*>(toggle->TargetGraphic()) : nullptr) {
    image->SetSprite(isOn ? buttonOn : buttonOff);
  }
  SendMsgAndroidUtil::ClickAudioBtn(isOn);
}

TUFT_FIELDS(ButtonSpriteSwapper, Component) {
  fields.Field("toggle", &ButtonSpriteSwapper::toggle_);
}

}  // namespace tuft
