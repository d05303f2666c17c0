#pragma once
// A flash of the background: MakeFlash fades the camera's background colour (or a sprite's
// colour) from where it is to flashColor x multiplier in flashAppearTime seconds, then back to the
// starting colour in flashDisappearTime seconds, in scaled game time. A new flash stops the one
// running. The target is the designer's camera or sprite, else a camera or sprite on the same
// object, else the main camera; its colour when first found is the starting colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskHandle.h"

namespace tuft {

class Camera;
class Routine;
class SpriteRenderer;

class BgFlashMaker : public Component {
  TUFT_COMPONENT(BgFlashMaker)
 public:
  BgFlashMaker() { UseFrameHooks(0); }

  Color flashColor = Color::White();
  float flashAppearTime = 0.05f;
  float flashDisappearTime = 0.5f;
  Ref<Camera> targetCamera;
  Ref<SpriteRenderer> spriteRenderer;

  void MakeFlash(float multiplier = 1);
  bool IsFlashing() const { return flash_.IsRunning(); }
  // The colour the flashes return to; white until a target has been found.
  Color StartingColor() const { return startingColor_; }

  void Awake() override;

 private:
  static Routine Flash(BgFlashMaker* maker, Color peak, float appear, float disappear);
  bool FindTarget();
  Color CurrentColor() const;
  void SetColor(Color color);

  Color startingColor_ = Color::White();
  bool haveStartingColor_ = false;
  TaskHandle flash_;
};

}  // namespace tuft
