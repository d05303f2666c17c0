/*
 * Turns a screen size and the scaler's settings into one scale number, and has the canvas on the
 * same object laid out again when a setting or the enabled state changes. The setters store their
 * value and then go through Changed, which drops the remembered answer before it asks for a
 * layout. ComputeScale replies from that one-entry memo when it can and otherwise works the scale
 * out in ScaleFor.
 */
#include "engine/ui/CanvasScaler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace tuft {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
  Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  // Written as negated comparisons so that NaN, which compares false with everything, is refused
  // too. Both sides are divisors in ScaleFor and MatchScale, so a zero must not get in; the
  // previous resolution stays.
  if (!(resolution.x > 0) || !(resolution.y > 0) || !std::isfinite(resolution.x) ||
      !std::isfinite(resolution.y)) {
    Log::Error("[CanvasScaler - SetReferenceResolution] The reference resolution " +
               fmt::format("{}", resolution.x) + " x " + fmt::format("{}", resolution.y) +
               " is not usable: give two positive sizes.");
    return;
  }
  referenceResolution_ = resolution;
  Changed();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
  matchMode_ = mode;
  Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  // Unlike the sizes, a value that is not finite is not refused but becomes 0, which matches the
  // width.
  match_ = std::isfinite(match) ? Mathf::Clamp01(match) : 0.0f;
  Changed();
}

void CanvasScaler::SetScaleFactor(float scale) {
  if (!(scale > 0) || !std::isfinite(scale)) {
    Log::Error("[CanvasScaler - SetScaleFactor] The scale factor " + fmt::format("{}", scale) +
               " is not usable: give a positive number.");
    return;
  }
  constantScale_ = scale;
  Changed();
}

float CanvasScaler::MatchScale(Vector2 screenSize, Vector2 referenceResolution, float match) {
  if (!(screenSize.x > 0) || !(screenSize.y > 0)) return 1;
  // For a 2160 x 1920 screen and a 1080 x 1920 reference the logarithms are 1 and 0. A match of
  // 0.5 blends them to 0.5, and 2 ^ 0.5 is about 1.41, where averaging the ratios 2 and 1 would
  // give 1.5.
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(match)));
}

float CanvasScaler::ComputeScale(Vector2 screenSize) const {
  // Every layout pass asks; the answer changes only with the screen or a setting.
  if (memo_.valid && memo_.screen == screenSize) return memo_.scale;
  // The screen size is the memo's one key, so a new setting that ScaleFor reads must also go
  // through Changed, or the old scale would live on.
  memo_ = {true, screenSize, ScaleFor(screenSize)};
  return memo_.scale;
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
  // Decided before the size check, so the constant scale is returned even for an empty screen.
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  if (!(screenSize.x > 0) || !(screenSize.y > 0)) return 1;
  const float widthRatio = screenSize.x / referenceResolution_.x;
  const float heightRatio = screenSize.y / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::MatchWidthOrHeight:
      return MatchScale(screenSize, referenceResolution_, match_);
    case ScreenMatchMode::Expand:
      // With a 1080 x 1920 reference and a 1080 x 2400 screen the ratios are 1 and 1.25. Expand
      // takes 1, a root of 1080 x 2400 units; Shrink takes 1.25, a root of 864 x 1920.
      return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
      return std::max(widthRatio, heightRatio);
  }
  return 1;
}

void CanvasScaler::OnEnable() { Changed(); }
void CanvasScaler::OnDisable() { Changed(); }

// The memo is cleared first, even without an owner, so the next ComputeScale is fresh whether or
// not a layout follows here.
void CanvasScaler::Changed() {
  memo_.valid = false;
  if (!HasOwner()) return;
  Canvas* canvas = GetComponent<Canvas>();
  if (canvas && canvas->IsActiveAndEnabled()) canvas->LayOut();
}

TUFT_FIELDS(CanvasScaler, Component) {
  fields.EnumProperty("uiScaleMode", &CanvasScaler::UiScaleMode, &CanvasScaler::SetUiScaleMode, EnumNames<ScaleMode>{{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
  fields.Property("referenceResolution", &CanvasScaler::ReferenceResolution, &CanvasScaler::SetReferenceResolution).Unit("UI units");
  fields.EnumProperty("screenMatchMode", &CanvasScaler::GetScreenMatchMode, &CanvasScaler::SetScreenMatchMode, EnumNames<ScreenMatchMode>{{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand}, {"Shrink", ScreenMatchMode::Shrink}});
  fields.Property("matchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight).Unit("0 width .. 1 height").Range(0, 1);
  fields.Property("scaleFactor", &CanvasScaler::ScaleFactor, &CanvasScaler::SetScaleFactor).Min(0);
}

}  // namespace tuft
