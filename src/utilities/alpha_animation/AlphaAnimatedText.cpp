#include "utilities/alpha_animation/AlphaAnimatedText.h"

#include "engine/render/TextMesh.h"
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

void AlphaAnimatedText::RemapReferences(const CloneMap& map) { textMesh = map.Map(textMesh); }

}  // namespace tuft::Utilities::AlphaAnimation
