/*
 * Runs the delay, loop and execute-after routines of CoroutineUtils on a simulated clock and
 * compares the frame numbers at which their actions ran. Most tests start routines on a plain
 * component of the fixture, while two use the global host that CoroutineUtils finds or creates
 * itself. Nothing advances between calls to Frames, so whatever is recorded before the first such
 * call ran inside the start call, at frame 0. With the default step, 60 frames make one second of
 * game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Tasks.h"
#include "engine/time/Time.h"
#include "utilities/CoroutineHandler.h"
#include "utilities/CoroutineUtils.h"

namespace tuft::Utilities {
namespace {

class Caller : public Component {
  TUFT_COMPONENT(Caller)
};

TUFT_FIELDS(Caller, Component) {}

class CoroutineUtilsTest : public ::testing::Test {
 protected:
  // The default step turns seconds into frame counts: 0.1 s is 6 frames and 0.5 s is 30.
  void Frames(int count, float delta = 1.0f / 60) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
  }
  // Appends the frame count each time it runs.
  CoroutineUtils::Action Record(std::vector<long long>& frames) {
    // The list is captured by reference, so it has to outlive every frame in which the action can
    // still run.
    return [&frames] { frames.push_back(Time::FrameCount()); };
  }

  // Declared first because members are initialised in this order: the engine exists before the
  // object and its component are created.
  Engine engine;
  GameObject* object = GameObject::Create("Caller");
  Caller* caller = object->AddComponent<Caller>();
};

using FrameList = std::vector<long long>;

// Zero and negative times behave alike: the action is held back from the start call and runs in
// the first frame after it.
TEST_F(CoroutineUtilsTest, DelayWithNoTimeStillWaitsForTheNextFrame) {
  for (float time : {0.0f, -1.0f}) {
    FrameList frames;
    caller->StartCoroutine(CoroutineUtils::Delay(time, Record(frames)));
    EXPECT_TRUE(frames.empty()) << "never inside the start call, time " << time;
    Frames(1);
    EXPECT_EQ(frames.size(), 1u) << time;
  }
}

// Expected frames follow from the step: 0.5 s gives 30 and Wait::Seconds(1) gives 60, while no
// instruction and EndOfFrame both give 1. The 0.25 s pause needs exactly the 15 frames of the
// first batch, and the 0.1 s one only 6, so both have ended at the first check. The second batch
// takes the count to 75, past the longest wait, and shows that no action runs twice.
TEST_F(CoroutineUtilsTest, DelayFormsWaitTheirTimeOrInstruction) {
  FrameList timed, instructed, nextFrame, endOfFrame;
  caller->StartCoroutine(CoroutineUtils::Delay(0.5f, Record(timed)));
  TaskHandle pause = caller->StartCoroutine(CoroutineUtils::Delay(0.25f));
  caller->StartCoroutine(CoroutineUtils::Delay(Wait::Seconds(1), Record(instructed)));
  caller->StartCoroutine(CoroutineUtils::Delay(std::nullopt, Record(nextFrame)));
  caller->StartCoroutine(CoroutineUtils::Delay(Wait::EndOfFrame(), Record(endOfFrame)));
  TaskHandle silent = caller->StartCoroutine(CoroutineUtils::Delay(Wait::Seconds(0.1f), nullptr));
  Frames(15);
  EXPECT_FALSE(pause.IsRunning());
  EXPECT_FALSE(silent.IsRunning()) << "an empty action only waits";
  Frames(60);
  EXPECT_EQ(timed, (FrameList{30}));
  EXPECT_EQ(instructed, (FrameList{60}));
  EXPECT_EQ(nextFrame, (FrameList{1}));
  EXPECT_EQ(endOfFrame, (FrameList{1}));
}

TEST_F(CoroutineUtilsTest, LoopExecuteWithoutInstructionRunsAtOnceThenEveryFrame) {
  FrameList runs;
  caller->StartCoroutine(CoroutineUtils::LoopExecute(Record(runs)));
  EXPECT_EQ(runs, (FrameList{0}));
  Frames(3);
  EXPECT_EQ(runs, (FrameList{0, 1, 2, 3}));
}

// Two seconds are 120 frames, so the runs fall at 0, 120, 240 and 360. The 500 frames at scale
// zero raise the frame count to 860 but add nothing to the pending wait. That wait still needs its
// full 120 frames afterwards, which puts the last run at 860 + 120 = 980.
TEST_F(CoroutineUtilsTest, LoopExecuteEveryTwoSecondsOfGameTimeStandsStillAtScaleZero) {
  FrameList runs;
  caller->StartCoroutine(CoroutineUtils::LoopExecute(Record(runs), Wait::Seconds(2)));
  Frames(360);
  EXPECT_EQ(runs, (FrameList{0, 120, 240, 360}));
  Time::SetTimeScale(0);
  Frames(500);
  EXPECT_EQ(runs.size(), 4u);
  Time::SetTimeScale(1);
  Frames(120);
  EXPECT_EQ(runs.back(), 980);
}

TEST_F(CoroutineUtilsTest, LoopExecuteTestsItsStopConditionBeforeEveryRun) {
  bool stop = true;
  int runs = 0;
  FrameList post;
  auto count = [&runs] { ++runs; };
  // The condition is already true, so execute is skipped even on the first pass and only
  // postExecute runs.
  caller->StartCoroutine(
      CoroutineUtils::LoopExecute(count, std::nullopt, [&stop] { return stop; }, Record(post)));
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(post, (FrameList{0})) << "postExecute runs inside the start call";

  stop = false;
  post.clear();
  // With a 0.1 s wait a pass comes every 6 frames. The third run, at frame 12, brings the counter
  // to 3, but the loop notices only at its next test, at 18, which is when postExecute is
  // recorded.
  TaskHandle loop = caller->StartCoroutine(CoroutineUtils::LoopExecute(
      count, Wait::Seconds(0.1f), [&runs] { return runs >= 3; }, Record(post)));
  Frames(20);
  EXPECT_EQ(runs, 3) << "at 0, 6 and 12; tested true at 18";
  EXPECT_EQ(post, (FrameList{18}));
  EXPECT_FALSE(loop.IsRunning());

  TaskHandle silent =
      caller->StartCoroutine(CoroutineUtils::LoopExecute(count, std::nullopt, [] { return true; }));
  EXPECT_FALSE(silent.IsRunning()) << "without postExecute it just ends";
}

// Without an instruction the action waits one frame, and scale zero does not hold it back. The
// real-time wait counts unscaled time, so 0.1 s passes after 6 frames of 1/60 s.
TEST_F(CoroutineUtilsTest, ExecuteAfterRunsOnceAfterItsWaitAlsoAPolledOne) {
  FrameList nextFrame, real;
  caller->StartCoroutine(CoroutineUtils::ExecuteAfter(Record(nextFrame)));
  Time::SetTimeScale(0);
  caller->StartCoroutine(CoroutineUtils::ExecuteAfter(Record(real), Wait::RealSeconds(0.1f)));
  Frames(10);
  EXPECT_EQ(nextFrame, (FrameList{1}));
  EXPECT_EQ(real, (FrameList{6})) << "real seconds run on while game time stands still";
}

// A missing required action gives an error and a handle that is not running, instead of a failure
// later inside a frame. The loop has two messages, because the form with a stop condition needs
// that function as well.
TEST_F(CoroutineUtilsTest, RequiredActionsThatAreMissingAreLogged) {
  LogCapture log;
  EXPECT_FALSE(caller->StartCoroutine(CoroutineUtils::ExecuteAfter(nullptr)).IsRunning());
  EXPECT_FALSE(caller->StartCoroutine(CoroutineUtils::LoopExecute(nullptr)).IsRunning());
  EXPECT_FALSE(
      caller->StartCoroutine(CoroutineUtils::LoopExecute([] {}, std::nullopt, nullptr)).IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[CoroutineUtils - ExecuteAfter] executeAction is required: nothing is run."));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[CoroutineUtils - LoopExecute] execute is required: the loop ends at once."));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[CoroutineUtils - LoopExecute] execute and stopFunc are required: the loop "
                           "ends at once."));
}

TEST_F(CoroutineUtilsTest, ADelayOnAnObjectDeactivatedInTimeNeverRuns) {
  FrameList runs;
  // One second needs 60 frames, and the object goes inactive after 30. Deactivation ends the
  // routine for good: the 120 frames after reactivation would be enough for a resumed or restarted
  // wait, yet nothing runs.
  caller->StartCoroutine(CoroutineUtils::Delay(1, Record(runs)));
  Frames(30);
  object->SetActive(false);
  Frames(10);
  object->SetActive(true);
  Frames(120);
  EXPECT_TRUE(runs.empty());
}

// The loop runs once in the start call, twice before the scene load and twice in the frames around
// it, which makes 5. Neither destroying the fixture's caller nor loading another scene interrupts
// it, since the host lives in the survivor scene. The last frame, after the stop, must not add a
// sixth run.
TEST_F(CoroutineUtilsTest, TheGlobalHostIsHiddenSurvivesLoadsAndOutlivesItsCaller) {
  engine.Scenes().RegisterScene("Next", [](Scene&) {});
  FrameList runs;
  TaskHandle handle = CoroutineUtils::StartCoroutine(CoroutineUtils::LoopExecute(Record(runs)));
  std::vector<CoroutineHandler*> handlers = FindObjectsOfType<CoroutineHandler>();
  ASSERT_EQ(handlers.size(), 1u);
  GameObject& hostObject = handlers[0]->gameObject();
  EXPECT_EQ(hostObject.Name(), "Coroutine Handler");
  EXPECT_EQ(hostObject.Flags(), HideFlags::HideInHierarchy);
  EXPECT_EQ(hostObject.GetScene(), &engine.Scenes().SurvivorScene());
  // The host belongs to this scene, but its HideInHierarchy flag keeps it out of the list;
  // FindObjectsOfType still finds it.
  EXPECT_TRUE(engine.Scenes().SurvivorScene().ListObjects().empty()) << "hidden from the listing";

  Destroy(object);
  Frames(2);
  engine.Scenes().LoadScene("Next");
  Frames(2);
  EXPECT_EQ(runs.size(), 5u);
  EXPECT_TRUE(handle.IsRunning());

  CoroutineUtils::StartCoroutine(CoroutineUtils::Delay(1));
  EXPECT_EQ(FindObjectsOfType<CoroutineHandler>().size(), 1u) << "one global host is reused";
  CoroutineUtils::StopCoroutine(handle);
  Frames(1);
  EXPECT_EQ(runs.size(), 5u);
}

TEST_F(CoroutineUtilsTest, TheGlobalHostIsFoundOrMadeAgain) {
  // An existing handler is adopted (and renames itself at creation).
  GameObject* existing = GameObject::Create("Anything");
  CoroutineHandler* adopted = existing->AddComponent<CoroutineHandler>();
  EXPECT_EQ(existing->Name(), "Coroutine Handler");
  TaskHandle first = CoroutineUtils::StartCoroutine(CoroutineUtils::Delay(10));
  EXPECT_TRUE(first.IsRunning());
  EXPECT_EQ(FindObjectsOfType<CoroutineHandler>(), (std::vector<CoroutineHandler*>{adopted}));

  // Destroyed anyway: the next call makes another.
  Destroy(existing);
  Frames(1);
  EXPECT_FALSE(first.IsRunning());
  // Stopping a handle whose host is gone has to be harmless. It is also the only CoroutineUtils
  // call between the destruction and the count below, so a stop request is enough to bring a host
  // back.
  CoroutineUtils::StopCoroutine(first);
  std::vector<CoroutineHandler*> now = FindObjectsOfType<CoroutineHandler>();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_TRUE(CoroutineUtils::StartCoroutine(CoroutineUtils::Delay(10)).IsRunning());
}

// A handle passed as a modifiable variable is stopped and cleared, while a const one is only
// stopped. The copy stops too, because both handles refer to the same routine. Each of the two
// loops ran once in its start call, so the counter stays at 2 through the last three frames.
TEST_F(CoroutineUtilsTest, StopCoroutineIfRunningClearsAHeldHandle) {
  int runs = 0;
  TaskHandle held = caller->StartCoroutine(CoroutineUtils::LoopExecute([&runs] { ++runs; }));
  TaskHandle copy = held;
  CoroutineUtils::StopCoroutineIfRunning(*caller, held);
  EXPECT_FALSE(held.IsSet());
  EXPECT_FALSE(copy.IsRunning());
  CoroutineUtils::StopCoroutineIfRunning(*caller, held);  // again: nothing

  TaskHandle kept = caller->StartCoroutine(CoroutineUtils::LoopExecute([&runs] { ++runs; }));
  // The const reference selects the overload that cannot clear the handle.
  const TaskHandle& byValue = kept;
  CoroutineUtils::StopCoroutineIfRunning(*caller, byValue);
  EXPECT_TRUE(kept.IsSet()) << "the value form leaves the caller's handle alone";
  EXPECT_FALSE(kept.IsRunning());
  Frames(3);
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace tuft::Utilities
