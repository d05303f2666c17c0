#pragma once
// A debugging overlay: at start it makes two labels, "FPS" and "AVG FPS", at the top left of the
// screen (inside its object's canvas, or on a canvas of its own above everything when it has
// none) and every frame shows the current frame rate (1 / the real frame time) and the average
// since it started (frames / real time).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class Text;

class FpsCounter : public Component {
  TUFT_COMPONENT(FpsCounter)
 public:
  FpsCounter() { UseFrameHooks(kUpdate); }

  int fontSize = 32;

  float CurrentFps() const { return current_; }
  float AverageFps() const;
  // The labels made at start (nullptr before).
  Text* FpsText() const;
  Text* AverageFpsText() const;

  void Start() override;
  void Update() override;

 private:
  Text* MakeLabel(const char* name, float top);

  Ref<Text> fpsText_;
  Ref<Text> averageText_;
  float current_ = 0;
  long long frames_ = 0;
  double seconds_ = 0;
};

}  // namespace tuft
