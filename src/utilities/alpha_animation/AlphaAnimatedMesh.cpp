/*
 * Passes colour between the animation and a renderer's material instance, and ties the renderer's
 * enabled state to alpha; without a renderer, reads give white and writes do nothing.
 */
#include "utilities/alpha_animation/AlphaAnimatedMesh.h"

#include "engine/render/Renderer.h"
#include "engine/core/Fields.h"
#include "utilities/alpha_animation/DrawingLookup.h"

namespace tuft::Utilities::AlphaAnimation {

Renderer* AlphaAnimatedMesh::Drawing() {
  return FindDrawing(*this, meshRenderer, "AlphaAnimatedMesh", "renderer");
}

tuft::Color AlphaAnimatedMesh::Color() {
  Renderer* drawing = Drawing();
  if (!drawing) return tuft::Color::White();
  return drawing->MaterialInstance()->Color();
}

void AlphaAnimatedMesh::SetColor(tuft::Color color) {
  Renderer* drawing = Drawing();
  if (!drawing) return;
  drawing->MaterialInstance()->SetColor(color);
  // The colour is already set here, so a renderer switched on again shows the new alpha at once.
  if (color.a <= 0) {
    if (drawing->Enabled()) drawing->SetEnabled(false);
  } else if (!drawing->Enabled()) {
    drawing->SetEnabled(true);
  }
}


TUFT_FIELDS(AlphaAnimatedMesh, Renderable) { fields.Field("meshRenderer", &AlphaAnimatedMesh::meshRenderer); }

}  // namespace tuft::Utilities::AlphaAnimation
