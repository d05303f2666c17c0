#pragma once
// An on/off switch: a click while interactable flips isOn and raises onValueChanged with the new
// value. The graphic (a check mark) is shown while on and hidden while off, through its tint's
// alpha, so its own colour stays the designer's.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace tuft {

class Graphic;

class Toggle final : public Selectable {
  TUFT_COMPONENT(Toggle)
 public:
  Toggle() = default;

  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  tuft::Graphic* Graphic() const;
  void SetGraphic(tuft::Graphic* graphic);

  // Flips the value when the toggle is interactable.
  void OnPointerClick() override;

  void OnEnable() override;

 private:
  void ShowGraphic();

  Ref<tuft::Graphic> graphic_;
  bool isOn_ = true;
};

}  // namespace tuft
