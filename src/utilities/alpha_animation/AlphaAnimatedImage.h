#pragma once
// A UI image: its colour; at alpha 0 the image is switched off, above 0 switched on again when
// this adapter switched it off.
#include "engine/core/Object.h"
#include "utilities/alpha_animation/Renderable.h"

namespace tuft {
class Image;
}

namespace tuft::Utilities::AlphaAnimation {

class AlphaAnimatedImage final : public Renderable {
  TUFT_COMPONENT(AlphaAnimatedImage)
 public:
  AlphaAnimatedImage() = default;

  // Found on the adapter's own object on first use unless set.
  Ref<Image> image;

  tuft::Color Color() override;
  void SetColor(tuft::Color color) override;

 private:
  Image* Drawing();
};

}  // namespace tuft::Utilities::AlphaAnimation
