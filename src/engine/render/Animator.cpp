/*
 * Plays a shared, constant controller for one object. What differs between animators lives here:
 * the parameter values, the index of the current state and the seconds spent in it. The setters
 * only store values; Advance later tests them through Holds and changes state through Enter, which
 * poses the object before it raises StateEntered. Parameter and state indices belong to the
 * controller in use, so changing it resets them all.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/render/AnimationData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace tuft {
namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// Gives CurrentStateName something lasting to return a reference to when there is no state.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

// Delegates to the default constructor, which asks for the LateUpdate hook.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
  SetRuntimeAnimatorController(std::move(controller));
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetParameters();
  state_ = -1;
  stateTime_ = 0;
  if (!controller_) return;
  const int initial = controller_->StateIndex(controller_->DefaultState());
  // An enabled animator enters the state now, posing the object and raising StateEntered.
  // Otherwise the index is just recorded, and OnEnable enters the state properly later.
  if (HasOwner() && IsActiveAndEnabled()) {
    if (initial >= 0) Enter(initial, 0);
  } else {
    state_ = initial;
  }
}

// Keeps values_ in step, index for index, with the controller's parameters. A parameter added to
// the controller afterwards has no slot here until the next reset, so finish a controller before
// setting it.
void Animator::ResetParameters() {
  values_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& parameter : controller_->Parameters()) {
    values_.push_back(parameter.defaultValue);
  }
}

// Finds the index for the typed getters and setters, or logs and returns -1, on which they write
// nothing or return false or 0. SetBool on a Float parameter, for example, warns that it "is a
// float, not a bool".
int Animator::Parameter(std::string_view name, std::string_view operation,
                        AnimatorParameterType type) const {
  const std::string where = "[Animator - " + std::string(operation) + "] \"" +
                            (HasOwner() ? gameObject().Name() : std::string()) + "\": ";
  if (!controller_) {
    Log::Warning(where + "no controller is set, so there is no parameter \"" + std::string(name) +
                 "\".");
    return -1;
  }
  const int index = controller_->ParameterIndex(name);
  if (index < 0) {
    Log::Warning(where + "the parameter \"" + std::string(name) + "\" does not exist.");
    return -1;
  }
  const AnimatorParameterType actual =
      controller_->Parameters()[static_cast<std::size_t>(index)].type;
  if (actual != type) {
    Log::Warning(where + "the parameter \"" + std::string(name) + "\" is a " + TypeName(actual) +
                 ", not a " + TypeName(type) + ".");
    return -1;
  }
  return index;
}

// The value stays 1 until a transition testing it is taken, ResetTrigger is called or the
// parameters are reset. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
  const int index = Parameter(name, "SetTrigger", AnimatorParameterType::Trigger);
  if (index >= 0) values_[static_cast<std::size_t>(index)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  const int index = Parameter(name, "ResetTrigger", AnimatorParameterType::Trigger);
  if (index >= 0) values_[static_cast<std::size_t>(index)] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int index = Parameter(name, "IsTriggerSet", AnimatorParameterType::Trigger);
  return index >= 0 && values_[static_cast<std::size_t>(index)] != 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int index = Parameter(name, "SetBool", AnimatorParameterType::Bool);
  if (index >= 0) values_[static_cast<std::size_t>(index)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const int index = Parameter(name, "GetBool", AnimatorParameterType::Bool);
  return index >= 0 && values_[static_cast<std::size_t>(index)] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int index = Parameter(name, "SetFloat", AnimatorParameterType::Float);
  if (index >= 0) values_[static_cast<std::size_t>(index)] = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int index = Parameter(name, "GetFloat", AnimatorParameterType::Float);
  return index >= 0 ? values_[static_cast<std::size_t>(index)] : 0.0f;
}

// Stored as a float, which is exact for whole numbers up to 16777216; 16777217 would read back as
// 16777216.
void Animator::SetInteger(std::string_view name, int value) {
  const int index = Parameter(name, "SetInteger", AnimatorParameterType::Int);
  if (index >= 0) values_[static_cast<std::size_t>(index)] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
  const int index = Parameter(name, "GetInteger", AnimatorParameterType::Int);
  return index >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(index)]) : 0;
}

// Logs nothing, so it suits asking about a parameter that may not exist.
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->ParameterIndex(name) >= 0;
}

// Naming the current state restarts it and raises StateEntered again. A `normalizedTime` of 0.5 in
// a clip of 2 seconds starts at 1 second.
void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int index = controller_ ? controller_->StateIndex(stateName) : -1;
  if (index < 0) {
    Log::Warning("[Animator - Play] \"" + (HasOwner() ? gameObject().Name() : std::string()) +
                 "\": no state \"" + std::string(stateName) + "\".");
    return;
  }
  Enter(index, normalizedTime);
}

const std::string& Animator::CurrentStateName() const {
  if (!controller_ || state_ < 0) return EmptyName();
  return controller_->States()[static_cast<std::size_t>(state_)].name;
}

float Animator::CurrentStateNormalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  const AnimationClip* clip =
      controller_->FindClip(controller_->States()[static_cast<std::size_t>(state_)].clip);
  // With 1 as the answer, a state without a clip passes any exit time up to 1 at once.
  if (!clip || clip->length <= 0) return 1;
  return stateTime_ / clip->length;
}

float Animator::GetAnimationLength(std::string_view clipName) const {
  if (clipName.empty() || !controller_) return 0;
  const AnimationClip* clip = controller_->FindClip(clipName);
  return clip ? clip->length : 0.0f;
}

// The exit time and all conditions must hold together. Time is not wrapped for looping clips, so
// an exit time of 1.5 on a clip of 2 seconds is reached after 3 seconds, halfway through the
// second round. Triggers are only read here; Advance clears them.
bool Animator::Holds(const AnimatorTransition& transition) const {
  if (transition.hasExitTime && CurrentStateNormalizedTime() < transition.exitTime) return false;
  for (const AnimatorCondition& condition : transition.conditions) {
    const int index = controller_->ParameterIndex(condition.parameter);
    if (index < 0) return false;
    const float value = values_[static_cast<std::size_t>(index)];
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        holds = value != 0;
        break;
      case AnimatorConditionMode::IfNot:
        holds = value == 0;
        break;
      case AnimatorConditionMode::Greater:
        holds = value > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = value < condition.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // AddTransition allows this test for Int parameters alone, whose values are whole, so the
        // threshold is rounded to match: 2.6 compares as 3.
        holds = value == std::round(condition.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        holds = value != std::round(condition.threshold);
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Takes at most one transition a call, and the new state starts at 0 whatever time was left over.
void Animator::Advance(float seconds) {
  if (!controller_ || state_ < 0) return;
  const AnimatorState& state = controller_->States()[static_cast<std::size_t>(state_)];
  // Without time passing, sampling and transitions still run, so a parameter set while time stands
  // still can change the state.
  if (seconds > 0) stateTime_ += seconds * speed_ * state.speed;
  // The state shows where its clip got to before it is left, so a clip that ends in a transition
  // leaves its last pose behind.
  Sample();
  const std::string& current = state.name;
  // Transitions from any state are looked at first, then the current state's.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& transition : controller_->Transitions()) {
      const bool fromAny = transition.from.empty();
      if (fromAny != (pass == 0)) continue;
      // A transition from any state to the current one is skipped, or it would restart the state
      // on each call while its conditions held. One that names the same state at both ends is
      // allowed.
      if (fromAny ? transition.to == current : transition.from != current) continue;
      if (!Holds(transition)) continue;
      // Cleared before Enter, so a StateEntered handler that sets the same trigger again does not
      // lose it. The index needs no check, as Holds fails for an unknown parameter.
      for (const AnimatorCondition& condition : transition.conditions) {
        const int index = controller_->ParameterIndex(condition.parameter);
        if (controller_->Parameters()[static_cast<std::size_t>(index)].type ==
            AnimatorParameterType::Trigger) {
          values_[static_cast<std::size_t>(index)] = 0;
        }
      }
      Enter(controller_->StateIndex(transition.to), 0);
      // Leave at once: a handler run by Enter may have set another controller, and the references
      // held here point into the old one.
      return;
    }
  }
}

// `state` must be a valid index of the current controller; callers check it or rely on
// AddTransition having done so.
void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  const AnimatorState& entered = controller_->States()[static_cast<std::size_t>(state)];
  const AnimationClip* clip = controller_->FindClip(entered.clip);
  // A negative start becomes 0. Without a clip the time begins at 0 and then counts plain seconds.
  stateTime_ = clip ? std::max(0.0f, normalizedTime) * clip->length : 0.0f;
  // A copy: a handler may enter another state, which changes what `entered` names.
  const std::string name = entered.name;
  Sample();
  StateEntered.Invoke(name);
}

void Animator::Sample() {
  const AnimatorState& state = controller_->States()[static_cast<std::size_t>(state_)];
  const AnimationClip* clip = controller_->FindClip(state.clip);
  // With nothing to sample, the object keeps the pose it has.
  if (!clip || !clip->sample) return;
  // A clip of no length shows its end. Otherwise 2.25 lengths become 0.25 for a looping clip and 1
  // for one that does not loop; at exactly 1 a looping clip is back at 0.
  float position = 1;
  if (clip->length > 0) {
    position = stateTime_ / clip->length;
    position = clip->loop ? position - std::floor(position) : std::min(position, 1.0f);
  }
  clip->sample(*this, position);
}

// Parameter values set while the animator was disabled are lost here, so set them after enabling
// it.
void Animator::OnEnable() {
  ResetParameters();
  state_ = -1;
  if (!controller_) return;
  const int initial = controller_->StateIndex(controller_->DefaultState());
  if (initial >= 0) Enter(initial, 0);
}

void Animator::LateUpdate() {
  Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime()
                                                          : Time::DeltaTime());
}

TUFT_FIELDS(Animator, Component) {
  // Setting this field runs the setter, which resets the parameters and the state.
  fields.Property("controller", &Animator::RuntimeAnimatorController,
                  &Animator::SetRuntimeAnimatorController);
  fields.Property("speed", &Animator::Speed, &Animator::SetSpeed);
  fields.EnumProperty("updateMode", &Animator::UpdateMode, &Animator::SetUpdateMode, EnumNames<AnimatorUpdateMode>{{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
}

}  // namespace tuft
