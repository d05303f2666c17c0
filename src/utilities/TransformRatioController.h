#pragma once
// Keeps an object's own aspect ratio inside unevenly scaled parents: every frame its local scale
// becomes InitialLocalScale x CurrentSizeNormalized, with the axis (x or y) on which the parents'
// combined scale is larger shrunk by the ratio of the smaller to the larger parent scale.
// InitialLocalScale is the local scale at creation; CurrentSizeNormalized goes back to 1 each time
// the component is enabled (an animation may drive it in between).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tuft {

class TransformRatioController : public Component {
  TUFT_COMPONENT(TransformRatioController)
 public:
  TransformRatioController() { UseFrameHooks(kUpdate); }

  Vector3 InitialLocalScale() const { return initialLocalScale_; }
  void SetInitialLocalScale(Vector3 scale) { initialLocalScale_ = scale; }
  float CurrentSizeNormalized() const { return currentSizeNormalized_; }
  void SetCurrentSizeNormalized(float size) { currentSizeNormalized_ = size; }

  // Sets the local scale as described above (what Update does).
  void Apply();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Vector3 initialLocalScale_{1, 1, 1};
  float currentSizeNormalized_ = 1;
};

}  // namespace tuft
