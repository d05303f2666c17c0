#pragma once
// The game's toggle picture swapper (the sound switch): like the library's, it shows `buttonOn`
// or `buttonOff` on the toggle's image by its value, but it follows the toggle for its whole life
// (subscribed at creation) and reports every new value to the Android host as the audio switch.
// It sets no picture when it starts.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

namespace tuft {

class Sprite;
class Toggle;

class ButtonSpriteSwapper : public Component {
  TUFT_COMPONENT(ButtonSpriteSwapper)
 public:
  ButtonSpriteSwapper() { UseFrameHooks(0); }

  std::shared_ptr<Sprite> buttonOff;
  std::shared_ptr<Sprite> buttonOn;

  // The toggle on the same object, found at creation.
  Toggle* GetToggle() const { return toggle_.Get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnValueChanged(bool isOn);

  Ref<Toggle> toggle_;
};

}  // namespace tuft
