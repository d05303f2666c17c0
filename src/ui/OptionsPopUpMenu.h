#pragma once
// The options toggle in a corner of the screen. Switching it on unfolds the option buttons below
// it one after another; switching it off folds them back. Alpha mode fades each button in while
// it slides to its place (and out while it slides back, hidden at the end); Scale mode puts each
// in its place and pops it from scale 0, the i-th after animationTimeOn * i * 0.35 seconds, and
// shrinks them back to 0 (they stay shown, at scale 0). Every toggle tells the host "OpenSetting"
// or "CloseSetting" and fires the animator's trigger when there is an animator.
//
// The buttons are the active UI controls among the menu's direct children other than its own
// toggle, gathered before the first frame and moved under the menu's parent.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class Animator;
class Selectable;
class Toggle;

class OptionsPopUpMenu final : public Component {
  TUFT_COMPONENT(OptionsPopUpMenu)
 public:
  enum class AnimationType : std::int32_t { Alpha = 0, Scale = 1 };
  static constexpr float kScaleStagger = 0.35f;  // of animationTimeOn, per button

  OptionsPopUpMenu() { UseFrameHooks(0); }

  Ref<Animator> animator;  // may be absent
  std::string buttonClickTriggerName = "ButtonClick";
  float elementsPadding = 0;   // UI units between unfolded buttons
  float animationTimeOn = 0;   // seconds of game time
  float animationTimeOff = 0;  // seconds of game time
  AnimationType animationType = AnimationType::Alpha;
  std::vector<Ref<Selectable>> allSelectables;
  Ref<Toggle> optionsButton;

  bool IsOpen() const;
  // What a change of the toggle does; public for the toggle's event.
  void OnToggle(bool on);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unfold();
  void Fold();
  float ButtonHeight() const;
};

}  // namespace tuft
