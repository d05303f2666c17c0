#include "app/InterfaceFit.h"

#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "field/CanvasScaleController.h"

namespace tuft {

void InterfaceFit::LateUpdate() {
  if (Screen::Width() != fittedWidth_ || Screen::Height() != fittedHeight_) Fit();
}

void InterfaceFit::Fit() {
  fittedWidth_ = Screen::Width();
  fittedHeight_ = Screen::Height();
  if (fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
  const float aspect = static_cast<float>(fittedWidth_) / static_cast<float>(fittedHeight_);
  const float match = aspect > CanvasScaleController::kNarrowestMatchingHeight ? 1.0f : 0.0f;
  for (CanvasScaler* scaler : FindObjectsOfType<CanvasScaler>(true)) {
    if (scaler->MatchWidthOrHeight() != match) scaler->SetMatchWidthOrHeight(match);
  }
}

TUFT_FIELDS(InterfaceFit, Component) {}

}  // namespace tuft
