/*
 * Passes colour between the animation and a UI image; without an image, reads give white and
 * writes do nothing.
 */
#include "utilities/alpha_animation/AlphaAnimatedImage.h"

#include "engine/ui/Image.h"
#include "engine/core/Fields.h"
#include "utilities/alpha_animation/DrawingLookup.h"

namespace tuft::Utilities::AlphaAnimation {

Image* AlphaAnimatedImage::Drawing() { return FindDrawing(*this, image, "AlphaAnimatedImage", "Image"); }

// The method's name hides the type inside the class, so the type is written with its namespace.
tuft::Color AlphaAnimatedImage::Color() {
  Image* drawing = Drawing();
  if (!drawing) return tuft::Color::White();
  return drawing->Color();
}

void AlphaAnimatedImage::SetColor(tuft::Color color) {
  Image* drawing = Drawing();
  if (!drawing) return;
  drawing->SetColor(color);
  ApplyUiVisibility(*drawing, color.a);
}


TUFT_FIELDS(AlphaAnimatedImage, Renderable) { fields.Field("image", &AlphaAnimatedImage::image); }

}  // namespace tuft::Utilities::AlphaAnimation
