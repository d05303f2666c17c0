/*
 * Works out what state a control is in and pushes the matching colour to its target graphic. The
 * state is computed on demand from the interactable flag and from the control the event system
 * reports as hovered and pressed. Nothing polls for changes, so each setter stores its value and
 * then calls RefreshState, and a new setting that affects the tint has to do the same.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitTargets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace tuft {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  RefreshState();
}

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

tuft::Graphic* Selectable::TargetGraphic() const { return targetGraphic_.Get(); }

void Selectable::SetTargetGraphic(tuft::Graphic* graphic) {
  targetGraphic_ = graphic;
  RefreshState();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  RefreshState();
}

void Selectable::SetTransition(Transition transition) {
  transition_ = transition;
  RefreshState();
}

// The interactable flag is tested first, so a control switched off by it stays Disabled even under
// the pointer. One whose component or object is inactive, or that has no event system, counts as
// Normal.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
  if (!interactable_) return SelectionState::Disabled;
  UiEventSystem* events = UiEventSystem::Current();
  if (!events || !IsActiveAndEnabled()) return SelectionState::Normal;
  if (events->Hovered() == this) {
    return events->Pressed() == this ? SelectionState::Pressed : SelectionState::Highlighted;
  }
  return SelectionState::Normal;
}

void Selectable::RefreshState() {
  tuft::Graphic* graphic = targetGraphic_.Get();
  if (!graphic || transition_ != Transition::ColorTint) return;
  Color tint = colors_.normalColor;
  switch (CurrentSelectionState()) {
    case SelectionState::Normal:
      tint = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      break;
  }
  graphic->SetStateTint(tint * colors_.colorMultiplier);
}

void Selectable::Awake() {
  RectTransform::Of(gameObject());
  // A graphic that is already set is kept; only an empty reference falls back to one on the same
  // object.
  if (!targetGraphic_) targetGraphic_ = GetComponent<tuft::Graphic>();
}

// Which control a press goes to follows the controls' enabled state.
void Selectable::OnEnable() {
  HitTargets::MarkChanged();
  RefreshState();
}

void Selectable::OnDisable() {
  HitTargets::MarkChanged();
  RefreshState();
}

TUFT_FIELDS(Selectable, Component) {
  fields.Field("targetGraphic", &Selectable::targetGraphic_);
  // The setters are bound here so that a written value refreshes the tint; targetGraphic is bound
  // to the member itself and shows at the next RefreshState.
  fields.Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable);
  fields.EnumProperty("transition", &Selectable::GetTransition, &Selectable::SetTransition,
                      EnumNames<Transition>{{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
}

}  // namespace tuft
