#pragma once
// Runs an AnimatorController for its object: keeps the parameter values and the current state,
// and every frame (LateUpdate, after the game's Update has set parameters) advances the state's
// time, samples its clip, then takes the first transition whose conditions hold (transitions
// from any state first, then the current state's, each in the order they were added; the
// triggers it used are consumed) and samples the entered state's clip at its start. Enabling the
// animator puts it in the default state with the default parameter values. Unknown parameters
// and type mismatches are logged and ignored.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/AnimatorController.h"

namespace tuft {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Component {
  TUFT_COMPONENT(Animator)
 public:
  Animator() { UseFrameHooks(kLateUpdate); }
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  const std::shared_ptr<const AnimatorController>& RuntimeAnimatorController() const {
    return controller_;
  }
  // Resets the parameters to the controller's defaults and enters its default state.
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  // True while a trigger is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;

  // Jumps to a state (logged and ignored when unknown).
  void Play(std::string_view stateName, float normalizedTime = 0);
  // Empty without a controller.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
  float CurrentStateTime() const { return stateTime_; }  // seconds in the state
  // The state's time over its clip's length (1 without a clip or for a clip of no length); it
  // grows past 1 as the clip ends or loops.
  float CurrentStateNormalizedTime() const;
  // The length in seconds of the controller's first clip of that name; 0 for an empty or
  // unknown name.
  float GetAnimationLength(std::string_view clipName) const;

  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Advances by `seconds` of animation time (what LateUpdate does with the frame's time).
  void Advance(float seconds);

  // Raised with the new state's name each time a state is entered.
  Event<const std::string&> StateEntered;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  int Parameter(std::string_view name, std::string_view operation,
                AnimatorParameterType type) const;
  bool Holds(const AnimatorTransition& transition) const;
  void Enter(int state, float normalizedTime);
  void Sample();
  void ResetParameters();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // by parameter index
  int state_ = -1;
  float stateTime_ = 0;
  float speed_ = 1;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

}  // namespace tuft
