#pragma once
// Draws the number of the frame being shown, in the overlay band, while enabled.
#include <string>

#include "app/AppSettings.h"
#include "engine/core/Component.h"
#include "engine/render/RenderQueue.h"

namespace tuft {

class Draw2D;

class FrameCounterText : public Component {
  TUFT_COMPONENT(FrameCounterText)
 public:
  FrameCounterText() { UseFrameHooks(0); }

  const FrameCounterSettings& Settings() const { return settings_; }
  void SetSettings(FrameCounterSettings settings) { settings_ = std::move(settings); }
  // The text of the last frame drawn.
  const std::string& Text() const { return text_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw(Draw2D& draw);

  FrameCounterSettings settings_;
  RenderRegistration drawing_;
  long long shownFrame_ = -1;
  std::string text_;
};

}  // namespace tuft
