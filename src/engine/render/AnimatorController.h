#pragma once
// The shared definition of an animation state machine: parameters with their defaults, clips
// (a name, a length and an optional sampling action), states that play a clip, and transitions
// that fire when their conditions hold. Animators share one controller and keep their own
// parameter values and current state. Definition errors are logged and leave the controller
// unchanged.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tuft {

class Animator;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

// What a clip does to its object: called each time the animator advances while the clip plays,
// with the position in the clip from 0 (start) to 1 (end; looping clips wrap).
using AnimationSample = std::function<void(Animator& animator, float normalizedTime)>;

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  AnimationSample sample;
};

struct AnimatorState {
  std::string name;
  std::string clip;  // empty: the state animates nothing
  float speed = 1;
};

enum class AnimatorConditionMode {
  If,       // a bool is true or a trigger is set
  IfNot,    // a bool is false
  Greater,  // a float or int is greater than the threshold
  Less,
  Equals,  // an int equals the threshold
  NotEqual,
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (never into the state it is already in)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;  // also waits until the source state reached exitTime
  float exitTime = 1;        // fraction of the source state's clip
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // False (logged) for an empty or repeated name.
  bool AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
  // False (logged) for an empty or repeated name or a negative length.
  bool AddClip(AnimationClip clip);
  // The first state added is the default state. False (logged) for an empty or repeated name or
  // an unknown clip.
  bool AddState(AnimatorState state);
  // False (logged) for unknown states or parameters, or a condition that does not fit its
  // parameter's type.
  bool AddTransition(AnimatorTransition transition);
  bool SetDefaultState(std::string_view name);

  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimationClip>& Clips() const { return clips_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  const std::string& DefaultState() const { return defaultState_; }

  // Indexes into the lists above, or -1.
  int ParameterIndex(std::string_view name) const;
  int StateIndex(std::string_view name) const;
  const AnimationClip* FindClip(std::string_view name) const;

 private:
  bool CheckCondition(const AnimatorCondition& condition, std::string_view context) const;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string defaultState_;
};

}  // namespace tuft
