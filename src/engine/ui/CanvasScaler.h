#pragma once
// Chooses its canvas's scale factor from the screen size. With ScaleWithScreenSize and
// MatchWidthOrHeight the scale blends the width ratio and the height ratio logarithmically:
// scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match), so match 0 follows the
// width, 1 the height. Expand takes the smaller ratio (the whole reference area stays visible),
// Shrink the larger. ConstantPixelSize uses the constant scale factor whatever the screen.
// Changing a setting lays the canvas out again at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tuft {

class CanvasScaler final : public Component {
  TUFT_COMPONENT(CanvasScaler)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  CanvasScaler() {
    UseFrameHooks(0);
    TrackPresence();
  }

  ScaleMode UiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode);
  // Refused (logged) unless both sides are positive.
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution);
  ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  // 0 matches the width, 1 the height; clamped to 0..1.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // The scale of ConstantPixelSize; refused (logged) unless positive.
  float ScaleFactor() const { return constantScale_; }
  void SetScaleFactor(float scale);

  // The scale for a screen of this size in pixels (1 for an empty screen).
  float ComputeScale(Vector2 screenSize) const;
  static float MatchScale(Vector2 screenSize, Vector2 referenceResolution, float match);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();
  float ScaleFor(Vector2 screenSize) const;

  // The last ComputeScale answer; setters forget it.
  struct Memo {
    bool valid = false;
    Vector2 screen{};
    float scale = 1;
  };
  mutable Memo memo_;

  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1080, 1920};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
  float constantScale_ = 1;
};

}  // namespace tuft
