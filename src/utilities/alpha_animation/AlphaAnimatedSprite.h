#pragma once
// A world sprite: its colour; it stays enabled at any alpha.
#include "engine/core/Object.h"
#include "utilities/alpha_animation/Renderable.h"

namespace tuft {
class SpriteRenderer;
}

namespace tuft::Utilities::AlphaAnimation {

class AlphaAnimatedSprite final : public Renderable {
  TUFT_COMPONENT(AlphaAnimatedSprite)
 public:
  AlphaAnimatedSprite() = default;

  // Found on the adapter's own object on first use unless set.
  Ref<SpriteRenderer> spriteRenderer;

  tuft::Color Color() override;
  void SetColor(tuft::Color color) override;

 private:
  SpriteRenderer* Drawing();
};

}  // namespace tuft::Utilities::AlphaAnimation
