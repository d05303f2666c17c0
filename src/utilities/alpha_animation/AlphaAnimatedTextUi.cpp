/*
 * Lets the colour animations read and tint a UI label, which is turned off and on as its alpha
 * reaches or leaves zero.
 */
#include "utilities/alpha_animation/AlphaAnimatedTextUi.h"

#include "engine/ui/Text.h"
#include "engine/core/Fields.h"
#include "utilities/alpha_animation/DrawingLookup.h"

namespace tuft::Utilities::AlphaAnimation {

Text* AlphaAnimatedTextUi::Drawing() { return FindDrawing(*this, textMesh, "AlphaAnimatedTextUi", "Text"); }

tuft::Color AlphaAnimatedTextUi::Color() {
  Text* drawing = Drawing();
  // White stands in for a missing label, so a blend still gets a start colour.
  if (!drawing) return tuft::Color::White();
  return drawing->Color();
}

void AlphaAnimatedTextUi::SetColor(tuft::Color color) {
  Text* drawing = Drawing();
  if (!drawing) return;
  drawing->SetColor(color);
  ApplyUiVisibility(*drawing, color.a);
}


TUFT_FIELDS(AlphaAnimatedTextUi, Renderable) { fields.Field("textMesh", &AlphaAnimatedTextUi::textMesh); }

}  // namespace tuft::Utilities::AlphaAnimation
