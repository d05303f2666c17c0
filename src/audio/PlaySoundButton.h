#pragma once
// Lets any button play a sound: from its first frame on, every click of `button` plays `type`
// through the sound controller. Without a button set it takes the one on its own object.
#include "audio/SoundType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tuft {

class Button;

class PlaySoundButton : public Component {
  TUFT_COMPONENT(PlaySoundButton)
 public:
  PlaySoundButton() { UseFrameHooks(0); }
  // Designer fields only: a copy subscribes at its own first frame.
  PlaySoundButton(const PlaySoundButton& other);

  Ref<Button> button;
  SoundType type = SoundType::WindowButtonClick;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnClick() const;

  Ref<Button> subscribed_;
  EventToken clickToken_ = 0;
};

}  // namespace tuft
