/*
 * Pins down the frame, and the phase within it, in which a suspended coroutine resumes, for waits
 * on frames, scaled and real seconds, conditions, physics steps, frame ends and other tasks. A
 * test starts a routine on the fixture's host, which runs it up to its first co_yield inside the
 * call, then drives the engine with Frames and compares the recorded frame numbers or event names.
 * The frame count is 0 until the first Frame call and 1 during it. The routines write through
 * pointers to locals of the test, so those must outlive the frames that are run.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Fields.h"
#include "TaskFixture.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace tuft::tasktest {
namespace {

using WaitTest = TaskTest;

// Records the frame count at every step.
Routine FramesOfSteps(std::vector<long long>* frames, Wait wait, int waits) {
  // Gives one number more than there are waits: with waits = 1 the vector holds the frame of the
  // start call and the frame in which the wait ended.
  for (int i = 0; i < waits; ++i) {
    frames->push_back(Time::FrameCount());
    co_yield wait;
  }
  frames->push_back(Time::FrameCount());
}

TEST_F(WaitTest, FirstStepRunsInsideTheStartCallThenOncePerFrame) {
  Events events;
  TaskHandle handle = host->StartCoroutine(Steps(&events, "a", Wait::NextFrame(), 3));
  EXPECT_EQ(events, (Events{"a0"}));
  EXPECT_TRUE(handle.IsRunning());
  Frames(1);
  EXPECT_EQ(events, (Events{"a0", "a1"}));
  Frames(2);
  EXPECT_EQ(events, (Events{"a0", "a1", "a2", "a3"}));
  // The third wait ends in frame 3 and the routine then runs off its end. The handle stops running
  // but stays set, so a finished task can be told from an empty handle.
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(handle.IsSet());
  Frames(2);
  EXPECT_EQ(events.size(), 4u);
}

// Update runs before the frame's task pass: a wait yielded there must not end in that pass.
TEST_F(WaitTest, AWaitBegunInUpdateEndsNoEarlierThanTheNextFrame) {
  class Starter : public Component {
    TUFT_COMPONENT_WITHOUT_FIELDS(Starter)
   public:
    std::vector<std::vector<long long>>* frames = nullptr;
    void Update() override {
      // Without this guard each of the four frames would add five more entries, and the vector
      // would outgrow the room reserved for it below.
      if (Time::FrameCount() != 2) return;
      // Apart from NextFrame, these waits are already satisfied when yielded: zero or negative
      // seconds have passed, Until is true and While is false. They would end in frame 2 if the
      // task pass tested them at once.
      for (Wait wait : {Wait::NextFrame(), Wait::Seconds(0), Wait::RealSeconds(-1),
                        Wait::Until([] { return true; }), Wait::While([] { return false; })}) {
        frames->emplace_back();
        StartCoroutine(FramesOfSteps(&frames->back(), wait, 1));
      }
    }
  };
  std::vector<std::vector<long long>> frames;
  // The routines keep a pointer to frames->back(), so the outer vector must not reallocate while
  // they run. Room for eight covers the five entries.
  frames.reserve(8);
  object->AddComponent<Starter>()->frames = &frames;
  Frames(4);
  ASSERT_EQ(frames.size(), 5u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i], (std::vector<long long>{2, 3})) << "wait " << i;
  }
}

TEST_F(WaitTest, EmptyOptionalAndDefaultWaitMeanTheNextFrame) {
  std::vector<long long> frames;
  // The lambda takes the vector as a parameter instead of capturing it: parameters are copied into
  // the coroutine frame, while captures stay in the closure object.
  auto routine = [](std::vector<long long>* out) -> Routine {
    out->push_back(Time::FrameCount());
    co_yield std::optional<Wait>();
    out->push_back(Time::FrameCount());
    co_yield Wait();
    out->push_back(Time::FrameCount());
  };
  host->StartCoroutine(routine(&frames));
  Frames(3);
  EXPECT_EQ(frames, (std::vector<long long>{0, 1, 2}));
}

// Scaled seconds at 60 frames a second, started before the first frame (time 0).
TEST_F(WaitTest, SecondsEndAtTheFirstFrameThatReachesThem) {
  struct Case {
    float seconds;
    long long frame;
  };
  // One frame is about 0.0167 s, so 0.001 s is reached in frame 1, while 0.02 s needs frame 2
  // (0.033 s) and 0.5 s needs frame 30.
  for (Case c : {Case{0, 1}, Case{-1, 1}, Case{0.5f, 30}, Case{1, 60}, Case{0.001f, 1},
                 Case{0.02f, 2}}) {
    // A new engine per case starts again at frame 0, so the expected frame is also the number of
    // frames waited.
    Engine fresh;
    GameObject* o = GameObject::Create("Host");
    Host* h = o->AddComponent<Host>();
    std::vector<long long> frames;
    h->StartCoroutine(FramesOfSteps(&frames, Wait::Seconds(c.seconds), 1));
    // The limit of 70 lies above the longest wait of 60 frames. A wait that does not end therefore
    // fails the size check below instead of looping for ever.
    for (int i = 0; i < 70 && frames.size() < 2; ++i) fresh.Frame(1.0f / 60);
    ASSERT_EQ(frames.size(), 2u) << c.seconds;
    EXPECT_EQ(frames[1], c.frame) << c.seconds << " s";
  }
}

TEST_F(WaitTest, SecondsCountFromTheFrameTheWaitBeganAndAFloatDeltaDoesNotAddAFrame) {
  // 0.02f is slightly less than 0.02: 150 such frames still make the 3 seconds.
  std::vector<long long> frames;
  // Starting in frame 7 shows that the wait counts from its own beginning: 7 + 150 = 157, and the
  // second wait, begun in 157, ends in 307.
  Frames(7, 0.02f);
  host->StartCoroutine(FramesOfSteps(&frames, Wait::Seconds(3), 2));
  Frames(300, 0.02f);
  EXPECT_EQ(frames, (std::vector<long long>{7, 157, 307}));
}

TEST_F(WaitTest, SecondsStandStillWhileTheTimeScaleIsZero) {
  int steps = 0;
  host->StartCoroutine(Count(&steps, Wait::Seconds(1)));
  // These 30 frames use up half of the second and the 600 at scale zero add nothing, so 30 more
  // are needed: 29 leave the count at 1 and the next one raises it.
  Frames(30);
  Time::SetTimeScale(0);
  Frames(600);
  EXPECT_EQ(steps, 1);
  Time::SetTimeScale(1);
  Frames(29);
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_EQ(steps, 2);
  // At half speed a second of game time takes two seconds of frames.
  Time::SetTimeScale(0.5f);
  // At half speed a frame adds 1/120 s of game time, so 119 frames fall just short of the second.
  Frames(119);
  EXPECT_EQ(steps, 2);
  Frames(1);
  EXPECT_EQ(steps, 3);
}

TEST_F(WaitTest, RealSecondsIgnoreTheTimeScaleAndArePolledOncePerFrame) {
  Time::SetTimeScale(0);
  std::vector<long long> frames;
  host->StartCoroutine(FramesOfSteps(&frames, Wait::RealSeconds(0.1f), 1));
  // Two frames make 0.08 s, still short of 0.1 s. Real seconds follow the deltas given to the
  // engine, even at time scale zero.
  Frames(2, 0.04f);
  EXPECT_EQ(frames.size(), 1u);
  Frames(1, 0.5f);  // one long frame: the wait ends in it, once
  EXPECT_EQ(frames, (std::vector<long long>{0, 3}));
}

TEST_F(WaitTest, ConditionsArePolledOncePerFrameFromTheNextFrame) {
  int polls = 0;
  bool open = true;
  std::vector<long long> frames;
  auto routine = [](int* p, bool* o, std::vector<long long>* out) -> Routine {
    co_yield Wait::Until([p, o] { ++*p; return !*o; });
    out->push_back(Time::FrameCount());
    co_yield Wait::While([p, o] { ++*p; return !*o; });
    out->push_back(Time::FrameCount());
  };
  open = false;  // already true when yielded: still not before the next frame
  host->StartCoroutine(routine(&polls, &open, &frames));
  // Yielding a condition does not test it; the first poll comes with the first frame.
  EXPECT_EQ(polls, 0);
  Frames(1);
  EXPECT_EQ(frames, (std::vector<long long>{1}));
  Frames(4);
  // One poll of Until in frame 1 and four of While in frames 2 to 5 make five. While was yielded
  // in frame 1 and is not tested in that same frame.
  EXPECT_EQ(polls, 5) << "the While condition is tested once in each of the four frames";
  open = true;
  Frames(1);
  EXPECT_EQ(frames, (std::vector<long long>{1, 6}));
}

TEST_F(WaitTest, EndOfFrameRunsAfterRenderingAndNextFrameAfterTheNextUpdate) {
  Events events;
  struct Recorder : FrameRenderer {
    Events* events;
    void Render() override { events->push_back("render"); }
  } renderer;
  renderer.events = &events;
  engine.SetRenderer(&renderer);

  class Updater : public Component {
    TUFT_COMPONENT_WITHOUT_FIELDS(Updater)
   public:
    Events* events = nullptr;
    void Update() override { events->push_back("update"); }
    void LateUpdate() override { events->push_back("late"); }
  };
  object->AddComponent<Updater>()->events = &events;

  auto routine = [](Events* e) -> Routine {
    co_yield Wait::EndOfFrame();
    e->push_back("end of frame");
    co_yield Wait::EndOfFrame();  // yielded at the end of a frame: the next frame's end
    e->push_back("end of frame");
    // Yielded at the end of frame 2, this resumes in frame 3 between Update and LateUpdate, not
    // before Update.
    co_yield Wait::NextFrame();
    e->push_back("next frame");
  };
  host->StartCoroutine(routine(&events));
  Frames(3);
  EXPECT_EQ(events, (Events{"update", "late", "render", "end of frame",  // frame 1
                            "update", "late", "render", "end of frame",  // frame 2
                            "update", "next frame", "late", "render"}));  // frame 3
  // The recorder is a local and is destroyed before the fixture's engine, so the engine has to let
  // go of it here.
  engine.SetRenderer(nullptr);
}

TEST_F(WaitTest, FixedStepWaitsResumeOncePerPhysicsStep) {
  int steps = 0;
  int fixedUpdates = 0;
  class Physics : public Component {
    TUFT_COMPONENT_WITHOUT_FIELDS(Physics)
   public:
    int* count = nullptr;
    void FixedUpdate() override { ++*count; }
  };
  object->AddComponent<Physics>()->count = &fixedUpdates;
  host->StartCoroutine(Count(&steps, Wait::FixedStep()));
  Frames(60);  // 50 steps of 0.02 s
  EXPECT_EQ(fixedUpdates, 50);
  // The extra 1 is the step that runs inside the start call, before any physics step.
  EXPECT_EQ(steps, 1 + 50);
  Frames(1, 0.1f);  // five steps in one frame, one resumption each
  EXPECT_EQ(steps, 1 + 55);
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(steps, 1 + 55) << "no physics step while time stands still";
}

TEST_F(WaitTest, AFixedStepWaitYieldedInFixedUpdateEndsInThatStepsTaskPass) {
  class Starter : public Component {
    TUFT_COMPONENT_WITHOUT_FIELDS(Starter)
   public:
    int* steps = nullptr;
    bool started = false;
    void FixedUpdate() override {
      // The flag keeps later physics steps from starting a second counter, which would add to the
      // same number.
      if (!started) StartCoroutine(Count(steps, Wait::FixedStep()));
      started = true;
    }
  };
  int steps = 0;
  object->AddComponent<Starter>()->steps = &steps;
  Frames(1);        // Start; no physics step yet
  Frames(1, 0.1f);  // five steps: started in the first FixedUpdate, resumed in all five
  // Unlike a wait begun in Update, this one ends in the pass of the very step that began it, so
  // five steps give five resumptions after the one in the start call.
  EXPECT_EQ(steps, 1 + 5);
}

TEST_F(WaitTest, ATaskHandleWaitsUntilThatTaskEnds) {
  Events events;
  TaskHandle inner = host->StartCoroutine(Steps(&events, "inner", Wait::Seconds(0.5f), 1));
  auto outer = [](Events* e, TaskHandle other) -> Routine {
    co_yield other;
    e->push_back("outer " + std::to_string(Time::FrameCount()));
    co_yield other;  // ended by now: the next frame
    e->push_back("outer " + std::to_string(Time::FrameCount()));
  };
  host->StartCoroutine(outer(&events, inner));
  // The inner task needs 30 frames for its 0.5 s; one more lets the second wait on the ended task
  // run out.
  Frames(31);
  // The waiter runs in the same frame, right after the task it waited for.
  EXPECT_EQ(events, (Events{"inner0", "inner1", "outer 30", "outer 31"}));
}

TEST_F(WaitTest, EmptyAndEndedHandlesWaitOneFrame) {
  std::vector<long long> frames;
  Events ignored;
  // With no waits, Steps records "x0" and finishes inside the start call, so the handle has
  // already ended when it is returned.
  TaskHandle ended = host->StartCoroutine(Steps(&ignored, "x", Wait(), 0));
  EXPECT_FALSE(ended.IsRunning());
  auto routine = [](std::vector<long long>* out, TaskHandle done) -> Routine {
    co_yield TaskHandle();
    out->push_back(Time::FrameCount());
    co_yield Wait::ForTask(done);
    out->push_back(Time::FrameCount());
  };
  host->StartCoroutine(routine(&frames, ended));
  Frames(3);
  EXPECT_EQ(frames, (std::vector<long long>{1, 2}));
}

TEST_F(WaitTest, SeveralWaitersResumeInTheOrderTheyBeganWaiting) {
  Events events;
  TaskHandle target = host->StartCoroutine(Steps(&events, "t", Wait(), 1));
  auto waiter = [](Events* e, std::string name, TaskHandle t) -> Routine {
    co_yield t;
    e->push_back(name);
  };
  host->StartCoroutine(waiter(&events, "w1", target));
  host->StartCoroutine(waiter(&events, "w2", target));
  // The target ends in this frame, and both waiters resume in it too, after the target's last
  // event.
  Frames(1);
  EXPECT_EQ(events, (Events{"t0", "t1", "w1", "w2"}));
}

TEST_F(WaitTest, AWaitObjectYieldedAgainStartsAFreshWait) {
  std::vector<long long> frames;
  auto routine = [](std::vector<long long>* out) -> Routine {
    // The wait holds a duration, not an end time: 0.25 s is 15 frames, counted anew from each
    // yield. With a stored end time the second yield would last just one frame.
    const Wait pause = Wait::Seconds(0.25f);
    for (int i = 0; i < 3; ++i) {
      co_yield pause;
      out->push_back(Time::FrameCount());
    }
  };
  host->StartCoroutine(routine(&frames));
  Frames(60);
  EXPECT_EQ(frames, (std::vector<long long>{15, 30, 45}));
}

TEST_F(WaitTest, BadWaitsAreLoggedAndLastOneFrame) {
  // The capture must exist before the routine starts, because the first bad wait is yielded inside
  // the start call.
  LogCapture log;
  std::vector<long long> frames;
  auto routine = [](std::vector<long long>* out) -> Routine {
    co_yield Wait::Until(nullptr);
    out->push_back(Time::FrameCount());
    co_yield Wait::Seconds(std::numeric_limits<float>::quiet_NaN());
    out->push_back(Time::FrameCount());
  };
  host->StartCoroutine(routine(&frames));
  Frames(3);
  EXPECT_EQ(frames, (std::vector<long long>{1, 2}));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "A coroutine yielded Wait::Until or Wait::While without a condition: it "
                           "waits until the next frame instead."));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "A coroutine waited for NaN seconds: it waits until the next frame instead."));
}

TEST_F(WaitTest, TasksOfOnePassRunInStartOrder) {
  Events events;
  for (std::string name : {"a", "b", "c"}) {
    host->StartCoroutine(Steps(&events, name, Wait(), 2));
  }
  // Drops a0, b0 and c0, recorded by the start calls, so that what remains comes from the two task
  // passes.
  events.clear();
  Frames(2);
  EXPECT_EQ(events, (Events{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

}  // namespace
}  // namespace tuft::tasktest
