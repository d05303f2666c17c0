#pragma once
// Shows one of two pictures on a toggle by its value: `buttonOn` while on, `buttonOff` while off,
// on the toggle's image. It follows the toggle only while enabled (subscribed in OnEnable,
// unsubscribed in OnDisable) and sets no picture when it starts: the picture changes only with
// the toggle's value.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {
class Sprite;
class Toggle;
}  // namespace tuft

namespace tuft::Utilities {

class ButtonSpriteSwapper : public Component {
  TUFT_COMPONENT_NAMED(ButtonSpriteSwapper, "Utilities.ButtonSpriteSwapper")
 public:
  ButtonSpriteSwapper() { UseFrameHooks(0); }

  std::shared_ptr<Sprite> buttonOff;
  std::shared_ptr<Sprite> buttonOn;

  // The toggle on the same object, found at creation.
  Toggle* GetToggle() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnValueChanged(bool isOn);

  Ref<Toggle> toggle_;
};

}  // namespace tuft::Utilities
