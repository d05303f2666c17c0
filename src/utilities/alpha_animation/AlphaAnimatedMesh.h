#pragma once
// A mesh: the main colour ("_Color") of the renderer's own material copy, so fading one mesh
// never fades the others sharing its material. At alpha 0 the renderer is switched off; above 0 a
// switched-off renderer is switched on again, whoever switched it off.
#include "engine/core/Object.h"
#include "utilities/alpha_animation/Renderable.h"

namespace tuft {
class Renderer;
}

namespace tuft::Utilities::AlphaAnimation {

class AlphaAnimatedMesh final : public Renderable {
  TUFT_COMPONENT(AlphaAnimatedMesh)
 public:
  AlphaAnimatedMesh() = default;

  // Found on the adapter's own object on first use unless set.
  Ref<Renderer> meshRenderer;

  tuft::Color Color() override;
  void SetColor(tuft::Color color) override;

 private:
  Renderer* Drawing();
};

}  // namespace tuft::Utilities::AlphaAnimation
