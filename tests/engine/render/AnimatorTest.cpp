// Animator state machines: triggers and bools, exit times, clip sampling, the frame loop and the
// errors a controller or a caller can make.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"

namespace tuft {
namespace {

// A window: Hidden -> Showing (0.5 s) -> Shown on "Show"; back through Hiding on "Hide".
std::shared_ptr<AnimatorController> WindowController(std::vector<std::string>* samples) {
  // The order of the calls matters: a state is refused if its clip is not there yet, and a
  // transition if it names an unknown state or parameter.
  auto controller = std::make_shared<AnimatorController>("Window");
  controller->AddParameter("Show", AnimatorParameterType::Trigger);
  controller->AddParameter("Hide", AnimatorParameterType::Trigger);
  // The default 1 makes the bool true, so the transition from Shown to Inactive stays closed until
  // a test switches it off.
  controller->AddParameter("Active", AnimatorParameterType::Bool, 1);
  auto record = [samples](const char* clip) {
    return [samples, clip](Animator&, float t) {
      // Writes the clip and its normalised time, cut and not rounded to two decimals: 0.5 becomes
      // "0.500000" and then "0.50". Without a list to fill nothing is recorded.
      if (samples) samples->push_back(std::string(clip) + "@" + std::to_string(t).substr(0, 4));
    };
  };
  controller->AddClip({"WindowShow", 0.5f, false, record("show")});
  controller->AddClip({"WindowHide", 0.25f, false, record("hide")});
  controller->AddClip({"Pulse", 1.0f, true, record("pulse")});
  // The first state added is the one an animator starts in. An empty clip name makes a state that
  // plays nothing and so leaves no samples.
  controller->AddState({"Hidden", "", 1});
  controller->AddState({"Showing", "WindowShow", 1});
  controller->AddState({"Shown", "Pulse", 1});
  controller->AddState({"Hiding", "WindowHide", 1});
  controller->AddState({"Inactive", "", 1});
  // An empty source means any state, so "Show" works from wherever the window is, except from
  // Showing itself.
  controller->AddTransition({"", "Showing", {{AnimatorConditionMode::If, "Show"}}, false, 1});
  // No condition, only an exit time of 1: the state is left when its clip has played once.
  controller->AddTransition({"Showing", "Shown", {}, true, 1});
  controller->AddTransition({"Shown", "Hiding", {{AnimatorConditionMode::If, "Hide"}}, false, 1});
  controller->AddTransition({"Hiding", "Hidden", {}, true, 1});
  controller->AddTransition(
      {"Shown", "Inactive", {{AnimatorConditionMode::IfNot, "Active"}}, false, 1});
  controller->AddTransition(
      {"Inactive", "Shown", {{AnimatorConditionMode::If, "Active"}}, false, 1});
  return controller;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Adding the component already puts the animator in its default state, so a test can read the
  // state before the first Advance.
  Animator* MakeAnimator(std::vector<std::string>* samples = nullptr) {
    GameObject* object = GameObject::Create("Window");
    return object->AddComponent<Animator>(WindowController(samples));
  }
  Engine engine_;
};

TEST_F(AnimatorTest, TriggersStartTransitionsAndAreConsumed) {
  std::vector<std::string> samples;
  Animator* animator = MakeAnimator(&samples);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");
  // Time alone does not leave Hidden, as its only way out needs the trigger.
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");

  animator->SetTrigger("Show");
  EXPECT_TRUE(animator->IsTriggerSet("Show"));
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Showing");
  EXPECT_FALSE(animator->IsTriggerSet("Show")) << "consumed by the transition";

  // A trigger that no transition can use stays set until it is used or reset.
  animator->SetTrigger("Show");
  animator->Advance(0.25f);
  EXPECT_EQ(animator->CurrentStateName(), "Showing") << "no transition into the current state";
  EXPECT_TRUE(animator->IsTriggerSet("Show"));
  animator->ResetTrigger("Show");
  EXPECT_FALSE(animator->IsTriggerSet("Show"));

  // Showing was entered at 0 and lasts 0.5 s, so two steps of 0.25 s bring it exactly to its exit
  // time.
  animator->Advance(0.25f);
  EXPECT_EQ(animator->CurrentStateName(), "Shown") << "exit time reached";
  // Hidden left no sample. The step that took the transition sampled the new clip at 0, the next
  // gave 0.25 / 0.5 = 0.50, and the last gave both the end of the old clip and the start of the
  // new one.
  EXPECT_EQ(samples,
            (std::vector<std::string>{"show@0.00", "show@0.50", "show@1.00", "pulse@0.00"}))
      << "the clip's end is shown before the state is left";

  animator->SetTrigger("Hide");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Hiding");
  // 0.3 s is past the 0.25 s of the hiding clip, so the exit time need not be hit exactly.
  animator->Advance(0.3f);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorTest, BoolsHoldTheirValueAndLoopingClipsWrap) {
  std::vector<std::string> samples;
  Animator* animator = MakeAnimator(&samples);
  EXPECT_TRUE(animator->GetBool("Active")) << "the controller's default";
  animator->Play("Shown");
  // The looping clip lasts 1 s and is sampled at 0.25 after wrapping, while the state's own
  // normalised time keeps counting and reads 1.25.
  animator->Advance(1.25f);
  EXPECT_EQ(samples.back(), "pulse@0.25");
  EXPECT_FLOAT_EQ(animator->CurrentStateNormalizedTime(), 1.25f);
  animator->SetBool("Active", false);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Inactive");
  // A second step would leave Inactive at once if the transition had reset the bool the way it
  // resets a trigger.
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Inactive") << "the bool is not consumed";
  animator->SetBool("Active", true);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Shown");
}

TEST_F(AnimatorTest, FrameLoopAdvancesInLateUpdateAndEnablingResets) {
  Animator* animator = MakeAnimator();
  std::vector<std::string> entered;
  // Added after the animator has started, so the default state Hidden is not in the list of
  // entered states.
  animator->StateEntered.Add([&entered](const std::string& state) { entered.push_back(state); });
  animator->SetTrigger("Show");
  engine_.Frame(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Showing");
  // The frame above only entered Showing; five more of 0.1 s make up the 0.5 s of its clip.
  for (int i = 0; i < 5; ++i) engine_.Frame(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Shown");
  EXPECT_EQ(entered, (std::vector<std::string>{"Showing", "Shown"}));

  // A frame now advances the animator by zero seconds but still checks its conditions, so the
  // trigger works and the hiding clip then stands at its start.
  engine_.TimeData().timeScale = 0;
  animator->SetTrigger("Hide");
  engine_.Frame(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Hiding") << "a trigger needs no time to pass";
  // Twice the length of the hiding clip, so it would be over if real time counted.
  engine_.Frame(0.5f);
  EXPECT_EQ(animator->CurrentStateName(), "Hiding") << "scaled time stands still";
  // In this mode the time scale of 0 is passed over, and the next frame of 0.3 s is enough to
  // finish the 0.25 s clip.
  animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  engine_.Frame(0.3f);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");

  animator->Play("Shown");
  animator->SetBool("Active", false);
  // Switching the object off and on restarts the state machine: the state set by Play and the
  // changed bool are both lost, so a caller has to set them again afterwards.
  animator->gameObject().SetActive(false);
  animator->gameObject().SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");
  EXPECT_TRUE(animator->GetBool("Active")) << "parameters back to their defaults";
}

TEST_F(AnimatorTest, ClipLengthsByName) {
  Animator* animator = MakeAnimator();
  EXPECT_FLOAT_EQ(animator->GetAnimationLength("WindowShow"), 0.5f);
  EXPECT_FLOAT_EQ(animator->GetAnimationLength("WindowHide"), 0.25f);
  // An unknown or empty name gives 0 and not an error, so a caller waiting for the clip's length
  // simply does not wait.
  EXPECT_FLOAT_EQ(animator->GetAnimationLength(""), 0);
  EXPECT_FLOAT_EQ(animator->GetAnimationLength("windowshow"), 0) << "names match exactly";
  EXPECT_EQ(animator->RuntimeAnimatorController()->Clips().size(), 3u);
}

TEST_F(AnimatorTest, UnknownParametersAndTypeMismatchesAreLoggedAndIgnored) {
  Animator* animator = MakeAnimator();
  LogCapture log;
  // Each of these four calls is a different mistake and must leave exactly one line: an unknown
  // trigger, a bool set on a trigger, an unknown bool and an unknown state.
  animator->SetTrigger("Open");
  animator->SetBool("Show", true);
  EXPECT_FALSE(animator->GetBool("Missing"));
  animator->Play("Nowhere");
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning,
                   "[Animator - SetTrigger] \"Window\": the parameter \"Open\" does not exist."));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Animator - SetBool] \"Window\": the parameter \"Show\" is a trigger, "
                           "not a bool."));
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "[Animator - Play] \"Window\": no state \"Nowhere\"."));
  // The bool call must not have set the trigger of the same name, and the failed Play must not
  // have left the current state.
  EXPECT_FALSE(animator->IsTriggerSet("Show"));
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");

  GameObject* bare = GameObject::Create("Bare");
  // An animator without a controller is allowed: calls on it warn or do nothing, and its state
  // name is empty.
  auto* empty = bare->AddComponent<Animator>();
  empty->SetTrigger("Show");
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Animator - SetTrigger] \"Bare\": no controller is set, so there is no "
                           "parameter \"Show\"."));
  empty->Advance(1);
  EXPECT_EQ(empty->CurrentStateName(), "");
}

TEST_F(AnimatorTest, ControllerRejectsInconsistentDefinitions) {
  LogCapture log;
  AnimatorController controller("Door");
  EXPECT_TRUE(controller.AddParameter("Open", AnimatorParameterType::Bool));
  EXPECT_TRUE(controller.AddParameter("Speed", AnimatorParameterType::Float));
  // Parameter names are unique across types, so a trigger cannot share its name with the bool.
  EXPECT_FALSE(controller.AddParameter("Open", AnimatorParameterType::Trigger));
  // A clip may come without a sampling function; it then only provides a length.
  EXPECT_TRUE(controller.AddClip({"Swing", 1, false, {}}));
  EXPECT_FALSE(controller.AddClip({"Bad", -1, false, {}}));
  EXPECT_FALSE(controller.AddState({"Closed", "Missing", 1}));
  EXPECT_TRUE(controller.AddState({"Closed", "", 1}));
  EXPECT_TRUE(controller.AddState({"Opened", "Swing", 1}));
  EXPECT_EQ(controller.DefaultState(), "Closed");
  EXPECT_FALSE(controller.AddTransition({"Closed", "Ajar", {{AnimatorConditionMode::If, "Open"}}}));
  // If reads a bool or a trigger, so it is refused on a float, while Greater on the same parameter
  // is accepted below.
  EXPECT_FALSE(
      controller.AddTransition({"Closed", "Opened", {{AnimatorConditionMode::If, "Speed"}}}));
  // With neither a condition nor an exit time there would be nothing to say when this transition
  // is taken.
  EXPECT_FALSE(controller.AddTransition({"Closed", "Opened", {}}));
  EXPECT_FALSE(
      controller.AddTransition({"Closed", "Opened", {{AnimatorConditionMode::If, "Knock"}}}));
  EXPECT_TRUE(controller.AddTransition(
      {"Closed", "Opened", {{AnimatorConditionMode::Greater, "Speed", 0.5f}}}));
  EXPECT_EQ(controller.Transitions().size(), 1u);
  // One error for each refused call: the repeated parameter, the negative length, the missing
  // clip, the missing state, If on a float, the transition without conditions and the unknown
  // parameter.
  EXPECT_EQ(log.Count(LogLevel::Error), 7u);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "[AnimatorController - AddTransition] \"Door\": the transition \"Closed\" "
                   "-> \"Opened\" uses If on the parameter \"Speed\", whose type does not "
                   "allow it."));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "[AnimatorController - AddState] \"Door\": the state \"Closed\" plays the "
                   "clip \"Missing\", which is not added; add the clip first."));
}

TEST_F(AnimatorTest, NumericConditions) {
  auto controller = std::make_shared<AnimatorController>("Meter");
  controller->AddParameter("Level", AnimatorParameterType::Int);
  controller->AddParameter("Speed", AnimatorParameterType::Float);
  controller->AddState({"Idle", "", 1});
  controller->AddState({"Fast", "", 1});
  controller->AddState({"Third", "", 1});
  controller->AddTransition({"", "Third", {{AnimatorConditionMode::Equals, "Level", 3}}});
  // Between 1 and 2 neither of these two transitions applies, so a speed of 1.5 keeps whichever
  // state is current and the meter does not flicker at one threshold.
  controller->AddTransition({"Idle", "Fast", {{AnimatorConditionMode::Greater, "Speed", 2}}});
  controller->AddTransition({"Fast", "Idle", {{AnimatorConditionMode::Less, "Speed", 1}}});
  Animator* animator = GameObject::Create("Meter")->AddComponent<Animator>(controller);
  animator->SetFloat("Speed", 2);
  // A step of zero seconds checks the conditions without moving any clip, so each change below is
  // due to the parameter alone.
  animator->Advance(0);
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "2 is not greater than 2";
  animator->SetFloat("Speed", 2.5f);
  animator->Advance(0);
  EXPECT_EQ(animator->CurrentStateName(), "Fast");
  animator->SetInteger("Level", 3);
  animator->Advance(0);
  EXPECT_EQ(animator->CurrentStateName(), "Third") << "any-state transitions come first";
  EXPECT_EQ(animator->GetInteger("Level"), 3);
}

}  // namespace
}  // namespace tuft
