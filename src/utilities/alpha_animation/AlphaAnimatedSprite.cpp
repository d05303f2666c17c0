/*
 * Passes colour and alpha straight through to a sprite renderer, with no change to its enabled
 * state. The renderer is resolved through Drawing at each access; when there is none, reads give
 * white and writes do nothing.
 */
#include "utilities/alpha_animation/AlphaAnimatedSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/core/Fields.h"
#include "utilities/alpha_animation/DrawingLookup.h"

namespace tuft::Utilities::AlphaAnimation {

SpriteRenderer* AlphaAnimatedSprite::Drawing() { return FindDrawing(*this, spriteRenderer, "AlphaAnimatedSprite", "SpriteRenderer"); }

tuft::Color AlphaAnimatedSprite::Color() {
  SpriteRenderer* drawing = Drawing();
  if (!drawing) return tuft::Color::White();
  return drawing->Color();
}

void AlphaAnimatedSprite::SetColor(tuft::Color color) {
  SpriteRenderer* drawing = Drawing();
  if (!drawing) return;
  drawing->SetColor(color);
}


TUFT_FIELDS(AlphaAnimatedSprite, Renderable) { fields.Field("spriteRenderer", &AlphaAnimatedSprite::spriteRenderer); }

}  // namespace tuft::Utilities::AlphaAnimation
