#pragma once
// Base of the controls a pointer presses (Button, Toggle): whether the control is interactable,
// the graphic it tints, and the tint of each state. The state is Disabled while not interactable,
// Pressed while the pointer that went down on it is still over it, Highlighted while the pointer
// is over it otherwise, and Normal else; the tint (the colour of the state times the multiplier)
// goes to the target graphic's state tint at once on every change of state. That channel is the
// Selectable's alone, so every button shows that it is held, whatever else tints its graphic.
//
// The event system calls the pointer hooks: OnPointerDown when a press lands on the control,
// OnPointerUp when that press ends, and OnPointerClick when it ends over the same control. A click
// on a control that is not active, enabled and interactable does nothing (the press is still
// taken by the interface, so nothing behind the control sees it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tuft {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Component {
  TUFT_COMPONENT_BASE(Selectable)
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  Selectable() { UseFrameHooks(0); }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, enabled and on an active object: a click would take effect.
  bool IsInteractable() const;

  tuft::Graphic* TargetGraphic() const;
  void SetTargetGraphic(tuft::Graphic* graphic);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition transition);

  SelectionState CurrentSelectionState() const;
  // Applies the tint of the current state (the event system calls it when the pointer moves on
  // or off the control).
  void RefreshState();

  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<tuft::Graphic> targetGraphic_;
  ColorBlock colors_;
  Transition transition_ = Transition::ColorTint;
  bool interactable_ = true;
};

}  // namespace tuft
