#pragma once
// Reports a sound toggle to the Android host: a toggle bound to Video sends "OpenAudio" or
// "CloseAudio" from the toggle's state at that moment.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class Toggle;

class VideoAds : public Component {
  TUFT_COMPONENT(VideoAds)
 public:
  VideoAds() { UseFrameHooks(0); }

  // The toggle reported; the one on this object when the scene links none.
  Ref<Toggle> toggle;

  // The argument is ignored: the toggle's current state is what is sent.
  void Video(bool isOn);

  // Finds the toggle when none is linked and binds Video to its value changes.
  void Awake() override;
};

}  // namespace tuft
