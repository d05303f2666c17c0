#pragma once
// A 3D text label: its colour; it stays enabled at any alpha.
#include "engine/core/Object.h"
#include "utilities/alpha_animation/Renderable.h"

namespace tuft {
class TextMesh;
}

namespace tuft::Utilities::AlphaAnimation {

class AlphaAnimatedText final : public Renderable {
  TUFT_COMPONENT(AlphaAnimatedText)
 public:
  AlphaAnimatedText() = default;

  // Found on the adapter's own object on first use unless set.
  Ref<TextMesh> textMesh;

  tuft::Color Color() override;
  void SetColor(tuft::Color color) override;

 private:
  TextMesh* Drawing();
};

}  // namespace tuft::Utilities::AlphaAnimation
