#pragma once
// A UI text label: its colour, with the same switching off and on as the image adapter.
#include "engine/core/Object.h"
#include "utilities/alpha_animation/Renderable.h"

namespace tuft {
class Text;
}

namespace tuft::Utilities::AlphaAnimation {

class AlphaAnimatedTextUi final : public Renderable {
  TUFT_COMPONENT(AlphaAnimatedTextUi)
 public:
  AlphaAnimatedTextUi() = default;

  // Found on the adapter's own object on first use unless set.
  Ref<Text> textMesh;

  tuft::Color Color() override;
  void SetColor(tuft::Color color) override;

 private:
  Text* Drawing();
};

}  // namespace tuft::Utilities::AlphaAnimation
