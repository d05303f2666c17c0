#pragma once
// Base of everything a canvas draws: a colour, whether the graphic takes part in hit testing
// (raycastTarget), a tint that controls and game components own (a toggle's check mark fading in
// and out, an upgrade button's greyed-out look), and the state tint that the Selectable targeting
// the graphic owns (normal, highlighted, pressed, disabled). Both multiply the colour when
// drawing, so game code setting the colour, a component tinting it and a button showing that it
// is held never overwrite each other.
//
// A graphic draws only as part of its canvas's pass, in hierarchy order; it needs a RectTransform
// on its object (added at Awake when missing). Hit testing asks graphics of active objects that
// are enabled and have raycastTarget set, whatever their alpha: a fully transparent image still
// takes touches.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tuft {

class Canvas;
class Draw2D;
class RectTransform;

class Graphic : public Component {
  TUFT_COMPONENT_BASE(Graphic)
 public:
  Graphic() { UseFrameHooks(0); }

  tuft::Color Color() const { return color_; }
  void SetColor(tuft::Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target);
  tuft::Color Tint() const { return tint_; }
  void SetTint(tuft::Color tint) { tint_ = tint; }
  void SetTintAlpha(float alpha) { tint_.a = alpha; }
  tuft::Color StateTint() const { return stateTint_; }
  void SetStateTint(tuft::Color tint) { stateTint_ = tint; }
  // The colour the graphic is drawn in: its colour times both tints.
  tuft::Color DrawColor() const { return color_ * tint_ * stateTint_; }

  // Nullptr for a detached component or an object whose RectTransform was never added.
  RectTransform* rectTransform() const;
  // The root canvas the graphic belongs to, or nullptr.
  Canvas* canvas() const;

  // Whether a screen point (pixels, origin bottom left) falls on the graphic, as of the last
  // layout. The rectangle by default.
  virtual bool Raycast(Vector2 screenPoint) const;
  // Draws the graphic into the canvas pass; the canvas has laid the tree out just before.
  virtual void Draw(Draw2D& draw) = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A screen point (origin bottom left) as Draw2D counts pixels (origin top left).
  static Vector2 ToDrawPoint(Vector3 screenPoint, const Draw2D& draw);

 private:
  tuft::Color color_ = tuft::Color::White();
  tuft::Color tint_ = tuft::Color::White();
  tuft::Color stateTint_ = tuft::Color::White();
  bool raycastTarget_ = true;
};

}  // namespace tuft
