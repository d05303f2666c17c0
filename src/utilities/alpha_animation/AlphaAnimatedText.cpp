/*
 * Passes colour and alpha straight through to a text mesh, which is never switched off here, even
 * at alpha 0. Without a text mesh, reads give opaque white and writes do nothing.
 */
#include "utilities/alpha_animation/AlphaAnimatedText.h"

#include "engine/render/TextMesh.h"
#include "engine/core/Fields.h"
#include "utilities/alpha_animation/DrawingLookup.h"

namespace tuft::Utilities::AlphaAnimation {

TextMesh* AlphaAnimatedText::Drawing() { return FindDrawing(*this, textMesh, "AlphaAnimatedText", "TextMesh"); }

tuft::Color AlphaAnimatedText::Color() {
  TextMesh* drawing = Drawing();
  if (!drawing) return tuft::Color::White();
  return drawing->Color();
}

void AlphaAnimatedText::SetColor(tuft::Color color) {
  TextMesh* drawing = Drawing();
  if (!drawing) return;
  drawing->SetColor(color);
}


TUFT_FIELDS(AlphaAnimatedText, Renderable) { fields.Field("textMesh", &AlphaAnimatedText::textMesh); }

}  // namespace tuft::Utilities::AlphaAnimation
