/*
 * Checks how MultipleCoroutine runs a list of factories, each of which returns a routine to wait
 * for or nothing. StartCoroutines starts a pass on the host component: it calls the factories in
 * order and waits for each returned routine before the next, once or in a cycle. Frames advances
 * the clock by 1/60 s at a time, and the tests record when factories are called. A group keeps
 * handles to what it started, which Dispose uses to stop it. The last test covers a separate
 * helper that moves a cursor round a sequence.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/Tasks.h"
#include "engine/time/Time.h"
#include "utilities/CoroutineUtils.h"
#include "utilities/IEnumeratorUtils.h"
#include "utilities/MultipleCoroutine.h"

namespace tuft::Utilities {
namespace {

// A bare component that serves only as the host on which groups run their routines.
class Owner : public Component {
  TUFT_COMPONENT(Owner)
};

TUFT_FIELDS(Owner, Component) {}

class MultipleCoroutineTest : public ::testing::Test {
 protected:
  void Frames(int count, float delta = 1.0f / 60) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
  }
  // Handles can stay listed after their routines have ended, so the size of the list does not tell
  // whether anything is still active; each handle has to be asked.
  bool AnyRunning(const MultipleCoroutine& group) const {
    for (const TaskHandle& h : group.CurrentActiveRoutines()) {
      if (h.IsRunning()) return true;
    }
    return false;
  }

  Engine engine;
  GameObject* object = GameObject::Create("Owner");
  Owner* owner = object->AddComponent<Owner>();
};

using FrameList = std::vector<long long>;

TEST_F(MultipleCoroutineTest, ACycleOfOneDelayCallsItsFactoryEveryPeriodUntilDisposed) {
  FrameList calls;
  MultipleCoroutine group(*owner);
  group.Add([&calls]() -> std::optional<Routine> {
    calls.push_back(Time::FrameCount());
    return CoroutineUtils::Delay(3);
  });
  group.StartCoroutines(true);
  EXPECT_EQ(calls, (FrameList{0}));
  // A 3 s delay is 180 frames, so 400 frames contain calls at 0, 180 and 360. The next would come
  // at 540, within the 400 frames after Dispose, so an unchanged count shows that the cycle has
  // stopped.
  Frames(400);
  EXPECT_EQ(calls, (FrameList{0, 180, 360}));
  ASSERT_EQ(group.CurrentActiveRoutines().size(), 3u) << "cycle, its pass, the running pause";
  group.Dispose();
  EXPECT_FALSE(AnyRunning(group));
  Frames(400);
  EXPECT_EQ(calls.size(), 3u);
}

// The first factory is called at frame 0 and its 0.5 s delay holds the pass until frame 30. The
// second returns nothing, which costs no frame, so the third is called at 30 as well. Its action
// runs a frame later, well within the 40.
TEST_F(MultipleCoroutineTest, OnePassRunsTheFactoriesInOrderThenStopsWhatItStarted) {
  std::vector<std::string> events;
  MultipleCoroutine group(*owner);
  group.Add([&events]() -> std::optional<Routine> {
    events.push_back("a " + std::to_string(Time::FrameCount()));
    return CoroutineUtils::Delay(0.5f);
  });
  group.Add([&events]() -> std::optional<Routine> {
    events.push_back("skipped " + std::to_string(Time::FrameCount()));
    return std::nullopt;
  });
  group.Add([&events]() -> std::optional<Routine> {
    events.push_back("b " + std::to_string(Time::FrameCount()));
    return CoroutineUtils::ExecuteAfter([&events] { events.push_back("b done"); });
  });
  group.StartCoroutines();
  Frames(40);
  EXPECT_EQ(events, (std::vector<std::string>{"a 0", "skipped 30", "b 30", "b done"}));
  // The pass ends with its last routine, stopping itself; its own handle stays listed.
  ASSERT_EQ(group.CurrentActiveRoutines().size(), 1u);
  EXPECT_FALSE(AnyRunning(group));
}

// With nothing to wait for, a single pass finishes inside StartCoroutines. A cycle must still give
// up a frame between passes, or it would never return from the start call. That gives 1 call at
// the start plus 5 in the frames, 6 in all.
TEST_F(MultipleCoroutineTest, FactoriesThatReturnNothingEndAPassAtOnceOrCycleOncePerFrame) {
  int calls = 0;
  MultipleCoroutine once(*owner);
  for (int i = 0; i < 2; ++i) {
    once.Add([&calls]() -> std::optional<Routine> {
      ++calls;
      return std::nullopt;
    });
  }
  once.StartCoroutines(false);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(AnyRunning(once)) << "ended inside the start call";

  calls = 0;
  MultipleCoroutine cycle(*owner);
  cycle.Add([&calls]() -> std::optional<Routine> {
    ++calls;
    return std::nullopt;
  });
  cycle.StartCoroutines(true);
  Frames(5);
  EXPECT_EQ(calls, 6) << "one empty pass at start and one in each frame";
  cycle.Dispose();
  Frames(5);
  EXPECT_EQ(calls, 6);
}

TEST_F(MultipleCoroutineTest, TheEndOfAOnePassStopsEverythingTheGroupStarted) {
  int loops = 0;
  MultipleCoroutine group(*owner);
  group.Add([&loops]() -> std::optional<Routine> {
    ++loops;
    return CoroutineUtils::Delay(0.5f);
  });
  group.StartCoroutines(true);
  group.StartCoroutines(false);  // the flag is shared: this pass ends by stopping the cycle too
  // Each start calls the factory once, giving 2, and both delays end at frame 30. A cycle still
  // alive would call it a third time then, so the count of 2 shows it was stopped as well.
  Frames(31);
  EXPECT_EQ(loops, 2);
  EXPECT_FALSE(AnyRunning(group));
  Frames(60);
  EXPECT_EQ(loops, 2);
}

TEST_F(MultipleCoroutineTest, TheGroupEndsWithItsHostsObject) {
  int calls = 0;
  MultipleCoroutine group(*owner);
  group.Add([&calls]() -> std::optional<Routine> {
    ++calls;
    return CoroutineUtils::Delay(0.1f);
  });
  group.StartCoroutines(true);
  // Deactivating the host's object stops the group at once, and activating it again does not
  // resume it: the 30 frames would otherwise hold several more 0.1 s periods.
  object->SetActive(false);
  EXPECT_FALSE(AnyRunning(group));
  object->SetActive(true);
  Frames(30);
  EXPECT_EQ(calls, 1);
  group.Dispose();  // after the fact: nothing left to stop
}

TEST_F(MultipleCoroutineTest, DroppingTheGroupWithoutDisposeLeavesItsCycleRunning) {
  // Declared outside the block because the factory goes on writing to it after the group has been
  // destroyed.
  int calls = 0;
  {
    MultipleCoroutine group(*owner);
    group.Add([&calls]() -> std::optional<Routine> {
      ++calls;
      return CoroutineUtils::Delay(0.1f);
    });
    group.StartCoroutines(true);
  }
  // The period of 0.1 s is 6 frames, so the calls come at 0, 6 and 12, the last two after the
  // group's destruction.
  Frames(13);
  EXPECT_EQ(calls, 3);
}

TEST_F(MultipleCoroutineTest, IteratesItsFactoriesInOrderAndRefusesAnEmptyOne) {
  LogCapture log;
  MultipleCoroutine group(*owner);
  group.Add([]() -> std::optional<Routine> { return std::nullopt; });
  // The empty factory is reported and left out, so the loop below can call each stored one without
  // testing it first.
  group.Add(nullptr);
  group.Add([]() -> std::optional<Routine> { return CoroutineUtils::Delay(1); });
  std::vector<bool> returnsRoutine;
  for (const MultipleCoroutine::RoutineFactory& factory : group) {
    returnsRoutine.push_back(factory().has_value());
  }
  EXPECT_EQ(returnsRoutine, (std::vector<bool>{false, true}));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[MultipleCoroutine - Add] The routine factory is empty; it is not added."));
}

TEST_F(MultipleCoroutineTest, AGroupWhoseHostIsGoneStartsNothing) {
  LogCapture log;
  MultipleCoroutine group(*owner);
  int calls = 0;
  group.Add([&calls]() -> std::optional<Routine> {
    ++calls;
    return std::nullopt;
  });
  // Takes effect without waiting for a frame, so the host is already gone when the group tries to
  // start.
  DestroyImmediate(object);
  group.StartCoroutines();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[MultipleCoroutine - StartCoroutines] The host was destroyed; nothing is "
                           "started."));
}

TEST(IEnumeratorUtilsTest, MoveNextCycledStartsOverAtTheEnd) {
  std::vector<int> items{1, 2, 3};
  SequenceCursor cursor(items);
  std::vector<int> seen;
  // Seven moves over three items go round twice and land on the first again. The cursor starts
  // before the first item, so a move comes before each read.
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(IEnumeratorUtils::MoveNextCycled(cursor));
    seen.push_back(cursor.Current());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));

  std::vector<int> none;
  SequenceCursor empty(none);
  // Starting over cannot help when there are no items, so the move reports false, and does so
  // again on a repeated call.
  EXPECT_FALSE(IEnumeratorUtils::MoveNextCycled(empty));
  EXPECT_FALSE(IEnumeratorUtils::MoveNextCycled(empty));
}

}  // namespace
}  // namespace tuft::Utilities
