/*
 * Builds and checks the tables that an Animator plays from. Each Add method either appends a valid
 * entry or logs the reason, returns false and leaves the tables as they were. Parameters and
 * states must be added before the transitions that name them, and clips before the states that
 * play them. Animator relies on these checks when it uses the indices and names of an accepted
 * transition.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace tuft {
namespace {

// A linear search giving the first exact match, or -1. The Add methods append, so an index already
// handed out stays right as the tables grow.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const char* ModeName(AnimatorConditionMode mode) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return "If";
    case AnimatorConditionMode::IfNot:
      return "IfNot";
    case AnimatorConditionMode::Greater:
      return "Greater";
    case AnimatorConditionMode::Less:
      return "Less";
    case AnimatorConditionMode::Equals:
      return "Equals";
    case AnimatorConditionMode::NotEqual:
      return "NotEqual";
  }
  return "?";
}

}  // namespace

bool AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                      float defaultValue) {
  if (name.empty() || ParameterIndex(name) >= 0) {
    Log::Error("[AnimatorController - AddParameter] \"" + name_ + "\": the parameter name \"" +
               name + "\" is empty or already used.");
    return false;
  }
  // Animators keep each value as a float, so defaults are brought into the form their type
  // expects: 5 becomes 1 for a Bool or Trigger, and 2.5 becomes 3 for an Int, which Equals can
  // then compare exactly.
  if (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) {
    defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
  } else if (type == AnimatorParameterType::Int) {
    defaultValue = std::round(defaultValue);
  }
  parameters_.push_back(AnimatorParameter{std::move(name), type, defaultValue});
  return true;
}

bool AnimatorController::AddClip(AnimationClip clip) {
  // Written as !(length >= 0) so that NaN is refused along with negative lengths; the isfinite
  // test refuses infinity. A length of 0 is allowed.
  if (clip.name.empty() || FindClip(clip.name) || !(clip.length >= 0) ||
      !std::isfinite(clip.length)) {
    Log::Error("[AnimatorController - AddClip] \"" + name_ + "\": the clip \"" + clip.name +
               "\" needs a new, non-empty name and a length of 0 seconds or more.");
    return false;
  }
  clips_.push_back(std::move(clip));
  return true;
}

bool AnimatorController::AddState(AnimatorState state) {
  if (state.name.empty() || StateIndex(state.name) >= 0) {
    Log::Error("[AnimatorController - AddState] \"" + name_ + "\": the state name \"" + state.name +
               "\" is empty or already used.");
    return false;
  }
  // A state may have no clip, but one it names must be there already.
  if (!state.clip.empty() && !FindClip(state.clip)) {
    Log::Error("[AnimatorController - AddState] \"" + name_ + "\": the state \"" + state.name +
               "\" plays the clip \"" + state.clip + "\", which is not added; add the clip first.");
    return false;
  }
  // The first state becomes the default until SetDefaultState says otherwise. The name is copied
  // before the move below empties `state`.
  if (states_.empty()) defaultState_ = state.name;
  states_.push_back(std::move(state));
  return true;
}

// Matches the test to the parameter's type: If takes Bool or Trigger, IfNot Bool, Greater and Less
// Float or Int, Equals and NotEqual Int. `context` describes the transition in the log.
bool AnimatorController::CheckCondition(const AnimatorCondition& condition,
                                        std::string_view context) const {
  const int index = ParameterIndex(condition.parameter);
  if (index < 0) {
    Log::Error("[AnimatorController - AddTransition] \"" + name_ + "\": " + std::string(context) +
               " tests the parameter \"" + condition.parameter + "\", which does not exist.");
    return false;
  }
  const AnimatorParameterType type = parameters_[static_cast<std::size_t>(index)].type;
  bool fits = false;
  switch (condition.mode) {
    case AnimatorConditionMode::If:
      fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
      break;
    case AnimatorConditionMode::IfNot:
      fits = type == AnimatorParameterType::Bool;
      break;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
      break;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      fits = type == AnimatorParameterType::Int;
      break;
  }
  if (!fits) {
    Log::Error("[AnimatorController - AddTransition] \"" + name_ + "\": " + std::string(context) +
               " uses " + ModeName(condition.mode) + " on the parameter \"" + condition.parameter +
               "\", whose type does not allow it.");
  }
  return fits;
}

bool AnimatorController::AddTransition(AnimatorTransition transition) {
  const std::string context =
      "the transition \"" + (transition.from.empty() ? std::string("Any State") : transition.from) +
      "\" -> \"" + transition.to + "\"";
  // An empty `from` stands for any state. An empty `to` fails, since no state has an empty name.
  if ((!transition.from.empty() && StateIndex(transition.from) < 0) ||
      StateIndex(transition.to) < 0) {
    Log::Error("[AnimatorController - AddTransition] \"" + name_ + "\": " + context +
               " names a state that does not exist.");
    return false;
  }
  if (transition.conditions.empty() && !transition.hasExitTime) {
    Log::Error("[AnimatorController - AddTransition] \"" + name_ + "\": " + context +
               " has neither conditions nor an exit time, so it would fire every frame.");
    return false;
  }
  for (const AnimatorCondition& condition : transition.conditions) {
    // One unfit condition refuses the whole transition, as dropping just that condition would let
    // it fire too easily.
    if (!CheckCondition(condition, context)) return false;
  }
  // The order of adding is the order in which an Animator tries transitions, so the earlier of two
  // that hold wins.
  transitions_.push_back(std::move(transition));
  return true;
}

// Animators already playing stay where they are; they use the new default when next enabled or
// given this controller again.
bool AnimatorController::SetDefaultState(std::string_view name) {
  if (StateIndex(name) < 0) {
    Log::Error("[AnimatorController - SetDefaultState] \"" + name_ + "\": no state \"" +
               std::string(name) + "\".");
    return false;
  }
  defaultState_ = std::string(name);
  return true;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  return IndexByName(parameters_, name);
}

int AnimatorController::StateIndex(std::string_view name) const {
  return IndexByName(states_, name);
}

// The pointer leads into the clip vector, so a later AddClip may invalidate it. An empty name
// gives nullptr, because AddClip refuses one; Animator depends on that for states without a clip.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
  const int index = IndexByName(clips_, name);
  return index < 0 ? nullptr : &clips_[static_cast<std::size_t>(index)];
}

}  // namespace tuft
