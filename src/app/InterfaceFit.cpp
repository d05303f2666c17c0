/*
 * Chooses the scale of the screen-sized canvases from the window's shape, within a lower limit and
 * an aspect limit. Each fit compares the scale a canvas would follow by itself with the one
 * wanted; where they differ the canvas is held at a constant scale and remembered in held_, and it
 * is released once they agree again.
 */
#include "app/InterfaceFit.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "field/CanvasScaleController.h"

namespace tuft {

// Only a changed size refits here, so a canvas added later keeps its own scale until the next
// resize or setter call.
void InterfaceFit::LateUpdate() {
  if (Screen::Width() != fittedWidth_ || Screen::Height() != fittedHeight_) Fit();
}

// Zero, or a negative share, removes the lower limit.
void InterfaceFit::SetMinimumScale(float share) {
  minimumScale_ = std::max(share, 0.0f);
  Fit();
}

// Zero switches the aspect limit off.
void InterfaceFit::SetFitAspect(float aspect) {
  fitAspect_ = std::max(aspect, 0.0f);
  Fit();
}

void InterfaceFit::Fit() {
  fittedWidth_ = Screen::Width();
  fittedHeight_ = Screen::Height();
  // The size is already recorded, so an empty window is not retried every frame, and the next real
  // size triggers a fit.
  if (fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
  const float aspect = static_cast<float>(fittedWidth_) / static_cast<float>(fittedHeight_);
  const float match = aspect > CanvasScaleController::kNarrowestMatchingHeight ? 1.0f : 0.0f;
  const Vector2 screen{static_cast<float>(fittedWidth_), static_cast<float>(fittedHeight_)};
  std::erase_if(held_, [](const Ref<CanvasScaler>& scaler) { return !scaler.Get(); });
  for (CanvasScaler* scaler : FindObjectsOfType<CanvasScaler>(true)) {
    FitScaler(*scaler, screen, match);
  }
}

void InterfaceFit::FitScaler(CanvasScaler& scaler, Vector2 screen, float match) {
  const auto heldAt = std::find_if(held_.begin(), held_.end(), [&](const Ref<CanvasScaler>& held) {
    return held.Get() == &scaler;
  });
  // A held canvas is in constant mode because of this code, so the mode test below must let it
  // through or it would never be released.
  const bool held = heldAt != held_.end();
  // A canvas the designer keeps at a constant size is not this rule's to change.
  if (!held && scaler.UiScaleMode() != CanvasScaler::ScaleMode::ScaleWithScreenSize) return;
  if (scaler.MatchWidthOrHeight() != match) scaler.SetMatchWidthOrHeight(match);
  // The design screen is portrait: its canvases follow its width there.
  const float floor =
      minimumScale_ * CanvasScaler::MatchScale(designScreen, scaler.ReferenceResolution(), 0);
  const float follows = CanvasScaler::MatchScale(screen, scaler.ReferenceResolution(), match);
  float wanted = follows;
  // For an aspect of 0.5, a 400x1000 screen is treated as 400x800: matching a reference height of
  // 2000, the scale drops from 0.5 to 0.4.
  if (fitAspect_ > 0 && screen.x < fitAspect_ * screen.y) {
    const Vector2 asWide{screen.x, screen.x / fitAspect_};
    wanted =
        std::min(wanted, CanvasScaler::MatchScale(asWide, scaler.ReferenceResolution(), match));
  }
  // Applied last, so the lower limit wins over the aspect limit.
  wanted = std::max(wanted, floor);
  // Exact comparison works because `wanted` starts as a copy of `follows` and differs only if a
  // limit changed it.
  if (wanted != follows) {
    // The factor is set before the mode, so the canvas never enters constant mode with an outdated
    // one.
    if (scaler.ScaleFactor() != wanted) scaler.SetScaleFactor(wanted);
    if (!held) {
      scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
      held_.emplace_back(&scaler);
    }
  } else if (held) {
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    held_.erase(heldAt);
  }
}

TUFT_FIELDS(InterfaceFit, Component) {
  fields.Field("designScreen", &InterfaceFit::designScreen).Unit("pixels");
}

}  // namespace tuft
