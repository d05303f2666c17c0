#pragma once
// Clips its object's descendants to the object's rectangle: they draw only inside it and a press
// outside it reaches none of them (the object's own graphics are not clipped). The clip is the
// screen-space box around the rectangle; nested masks clip to the overlap of their boxes.
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace tuft {

class GameObject;

class RectMask final : public Component {
  TUFT_COMPONENT(RectMask)
 public:
  RectMask() { UseFrameHooks(0); }

  // The box descendants are clipped to, as of the last layout.
  Rect ClipRectAsLaidOut() const;

  // The enabled mask on an object active in a loaded scene, or nullptr: what the drawing and hit
  // passes ask of every object they visit.
  static const RectMask* LiveOn(const GameObject& object);

  // The overlap of the clips of every enabled mask above the object (not its own), or nothing
  // when no mask encloses it.
  static std::optional<Rect> ClipAbove(const GameObject& object);
  // The overlap of two boxes; empty (zero size, at the first box's corner) when they are apart.
  static Rect Intersect(const Rect& a, const Rect& b);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tuft
