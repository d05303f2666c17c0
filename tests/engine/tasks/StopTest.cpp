/*
 * Drives coroutine tasks frame by frame and checks how they end early: through a handle, their
 * host, themselves, another task, their object, an exception, a scene change or the engine's end.
 * Step counters and event lists show how far a routine got, and a DestroyCounter local shows when
 * its coroutine frame is gone. StartCoroutine runs the first step before it returns, so a routine
 * that waits one frame at a time has taken N + 1 steps after N frames. A stop from inside a
 * running step lets that step reach its next wait.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TaskFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace tuft::tasktest {
namespace {

using StopTest = TaskTest;

// Counts its steps on the next frame; its DestroyCounter shows when the coroutine is gone.
Routine Guarded(int* steps, int* destroyed) {
  // The loop below has no end, so this local is destroyed only when the suspended coroutine itself
  // is.
  DestroyCounter guard(destroyed);
  while (true) {
    ++*steps;
    co_yield Wait();
  }
}

// Never suspends, so the stop is done before the StartCoroutine call that runs it returns. The
// handle comes by pointer because it may still be unset when a routine is built.
Routine StopAndEnd(Host* host, TaskHandle* victim) {
  host->StopCoroutine(*victim);
  co_return;
}

TEST_F(StopTest, StoppingEndsATaskAtOnceAndStoppingAgainDoesNothing) {
  int steps = 0, destroyed = 0;
  TaskHandle handle = host->StartCoroutine(Guarded(&steps, &destroyed));
  Frames(2);
  host->StopCoroutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(destroyed, 1) << "the coroutine and its locals are gone at once";
  host->StopCoroutine(handle);
  // A default handle belongs to no task and must be accepted quietly.
  host->StopCoroutine(TaskHandle());
  Frames(3);
  // One step at the start and one in each of the first 2 frames; the 3 frames after the stop add
  // none.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(Runner().RunningCount(), 0u);
}

TEST_F(StopTest, StopAllCoroutinesEndsOnlyThatHostsTasks) {
  Host* other = GameObject::Create("Other")->AddComponent<Host>();
  int mine = 0, theirs = 0;
  host->StartCoroutine(Count(&mine, Wait()));
  host->StartCoroutine(Count(&mine, Wait::Seconds(0.1f)));
  other->StartCoroutine(Count(&theirs, Wait()));
  host->StopAllCoroutines();
  Frames(10);
  // Both routines took their first step when started, 1 + 1, and nothing after the stop.
  EXPECT_EQ(mine, 2);
  // The other host's task is untouched: 1 step at the start plus 10 frames.
  EXPECT_EQ(theirs, 11);
}

TEST_F(StopTest, AHandleOfAnotherHostIsNotStoppedThroughThisOne) {
  LogCapture log;
  Host* other = GameObject::Create("Other")->AddComponent<Host>();
  int steps = 0;
  TaskHandle handle = other->StartCoroutine(Count(&steps, Wait()));
  host->StopCoroutine(handle);
  // The refused stop must leave the task running, not merely log the warning.
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "StopCoroutine on 'Host': the task was started on another object; stop it "
                           "through the host that started it."));
}

// Deactivation (of the object or of a parent) and destruction end the tasks; disabling the
// component does not; reactivation resumes nothing.
TEST_F(StopTest, HostLifetimeDecidesWhenTasksEnd) {
  struct Case {
    const char* name;
    void (*act)(GameObject& parent, GameObject& child, Host& host);
    bool stops;
  };
  const Case cases[] = {
      {"deactivate the object", [](GameObject&, GameObject& c, Host&) { c.SetActive(false); }, true},
      {"deactivate the parent", [](GameObject& p, GameObject&, Host&) { p.SetActive(false); }, true},
      {"destroy the object", [](GameObject&, GameObject& c, Host&) { Destroy(&c); }, true},
      {"destroy the parent", [](GameObject& p, GameObject&, Host&) { Destroy(&p); }, true},
      {"destroy the component", [](GameObject&, GameObject&, Host& h) { Destroy(&h); }, true},
      {"destroy the component now", [](GameObject&, GameObject&, Host& h) { DestroyImmediate(&h); },
       true},
      {"disable the component", [](GameObject&, GameObject&, Host& h) { h.SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    // A new engine for each case keeps the objects and tasks of one out of the next.
    Engine fresh;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    Host* h = child->AddComponent<Host>();
    int steps = 0, destroyed = 0;
    TaskHandle handle = h->StartCoroutine(Guarded(&steps, &destroyed));
    fresh.Frame(1.0f / 60);
    c.act(*parent, *child, *h);
    fresh.Frame(1.0f / 60);  // deferred destruction happens at the end of this frame
    fresh.Frame(1.0f / 60);
    if (c.stops) {
      EXPECT_FALSE(handle.IsRunning()) << c.name;
      EXPECT_EQ(destroyed, 1) << c.name;
      // Start and first frame make 2 steps. Destroy is deferred, so the task may take a third
      // before its object goes; the immediate cases stay at 2.
      EXPECT_LE(steps, 3) << c.name;
    } else {
      EXPECT_TRUE(handle.IsRunning()) << c.name;
      // 1 step at the start plus 3 frames.
      EXPECT_EQ(steps, 4) << c.name;
    }
  }
}

TEST_F(StopTest, DeactivatedTasksDoNotResumeOnReactivation) {
  int steps = 0;
  TaskHandle handle = host->StartCoroutine(Count(&steps, Wait::Seconds(0.1f)));
  Frames(3);
  object->SetActive(false);
  // Both changes fall between two frames, so a check of the active state at each pass would miss
  // them: the task must end at the moment of deactivation.
  object->SetActive(true);
  Frames(30);
  // Only the step taken at the start counts; the 0.1 second wait had not run out after 3 frames.
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(StopTest, StartingOnAnInactiveObjectOrATemplateIsRefused) {
  LogCapture log;
  int steps = 0;
  object->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(Count(&steps, Wait())).IsSet());
  // A template object refuses coroutines just as an inactive one does, with the same message under
  // its own name.
  GameObject* prefab = GameObject::CreateTemplate("Prefab");
  Host* templateHost = prefab->AddComponent<Host>();
  EXPECT_FALSE(templateHost->StartCoroutine(Count(&steps, Wait())).IsSet());
  EXPECT_EQ(steps, 0) << "no step of a refused routine runs";
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Coroutine couldn't be started because the game object 'Host' is inactive!"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Coroutine couldn't be started because the game object 'Prefab' is inactive!"));
}

TEST_F(StopTest, ARoutineIsSingleUseAndCannotBeRewound) {
  LogCapture log;
  int steps = 0;
  Routine routine = Count(&steps, Wait());
  // Only logs an error. The routine stays usable, as the successful start further down shows.
  routine.Reset();
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Routine::Reset: a routine cannot be rewound to its beginning; build a new "
                           "one instead."));
  Routine moved = std::move(routine);
  // The move above emptied this routine, so the start is refused with an unset handle.
  EXPECT_FALSE(host->StartCoroutine(std::move(routine)).IsSet());
  EXPECT_TRUE(host->StartCoroutine(std::move(moved)).IsRunning());
  // Starting takes the coroutine out of the variable, so the same routine cannot be started twice.
  EXPECT_FALSE(moved.Valid());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Coroutine couldn't be started: the routine is empty (it was already started "
                           "or moved from)."));
  EXPECT_EQ(steps, 1);
}

TEST_F(StopTest, ATaskThatStopsItselfEndsAfterItsStepWithoutFurtherSteps) {
  int steps = 0, destroyed = 0;
  TaskHandle self;
  // The pointers are parameters, not captures: a coroutine frame copies its parameters, while
  // captures stay in the lambda object, which would have to outlive the task. `self` is assigned
  // only when StartCoroutine returns, after the first step, so the routine must not read it before
  // its first wait.
  auto routine = [](Host* h, TaskHandle* me, int* s, int* d) -> Routine {
    DestroyCounter guard(d);
    ++*s;
    co_yield Wait();
    ++*s;
    h->StopCoroutine(*me);
    ++*s;  // the step runs on to its wait
    co_yield Wait();
    ++*s;
  };
  self = host->StartCoroutine(routine(host, &self, &steps, &destroyed));
  Frames(3);
  // 1 step at the start and 2 in the first frame, one on each side of the stop. The increment
  // after the second wait is never reached.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(StopTest, ATaskStartedByAnotherCanStopItsStarterFromItsFirstStep) {
  int steps = 0, destroyed = 0;
  TaskHandle outer;
  auto starter = [](Host* h, TaskHandle* me, int* s, int* d) -> Routine {
    DestroyCounter guard(d);
    co_yield Wait();
    // StopAndEnd runs inside this call, so the starter is stopped while its own step is still on
    // the stack. Its frame may be destroyed only after that step has reached the next wait.
    h->StartCoroutine(StopAndEnd(h, me));
    ++*s;  // the starter's step still runs to its end
    co_yield Wait();
    ++*s;
  };
  outer = host->StartCoroutine(starter(host, &outer, &steps, &destroyed));
  Frames(3);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(outer.IsRunning());
}

TEST_F(StopTest, AStepMayStopTasksBeforeAndAfterItInThePass) {
  Events events;
  TaskHandle first = host->StartCoroutine(Steps(&events, "first", Wait(), 5));
  TaskHandle killer;
  TaskHandle last;
  auto routine = [](Host* h, TaskHandle* a, TaskHandle* b, Events* e) -> Routine {
    co_yield Wait();
    e->push_back("killer");
    h->StopCoroutine(*a);
    h->StopCoroutine(*b);
  };
  // `last` is still unset here; the killer reads it through the pointer in the first frame, when
  // it has been assigned.
  killer = host->StartCoroutine(routine(host, &first, &last, &events));
  last = host->StartCoroutine(Steps(&events, "last", Wait(), 5));
  // Drops the entries logged by the first steps at the start, leaving only those of the passes.
  events.clear();
  Frames(3);
  // Tasks resume in the order they were started: "first" gets one step before the killer runs,
  // while "last" is stopped before its turn in the same pass.
  EXPECT_EQ(events, (Events{"first1", "killer"}));
}

TEST_F(StopTest, ATaskStartedDuringAPassIsNotResumedByThatPass) {
  Events events;
  auto spawner = [](Host* h, Events* e) -> Routine {
    co_yield Wait();
    h->StartCoroutine(Steps(e, "child", Wait(), 2));
  };
  host->StartCoroutine(spawner(host, &events));
  Frames(1);
  // "child0" is the first step, run inside StartCoroutine. "child1" in this same frame would mean
  // the pass had also picked up the new task.
  EXPECT_EQ(events, (Events{"child0"}));
  Frames(1);
  EXPECT_EQ(events, (Events{"child0", "child1"}));
}

TEST_F(StopTest, DeactivatingTheHostFromInsideItsOwnStepEndsTheTask) {
  int steps = 0, destroyed = 0;
  auto routine = [](GameObject* o, int* s, int* d) -> Routine {
    DestroyCounter guard(d);
    ++*s;
    co_yield Wait();
    // Ends the task, but the current step still runs to its next wait, so the second increment
    // counts and the third does not.
    o->SetActive(false);
    ++*s;
    co_yield Wait();
    ++*s;
  };
  host->StartCoroutine(routine(object, &steps, &destroyed));
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(StopTest, AConditionThatStopsItsOwnTaskIsSafe) {
  int destroyed = 0;
  TaskHandle self;
  auto routine = [](Host* h, TaskHandle* me, int* d) -> Routine {
    DestroyCounter guard(d);
    // The condition stops the very task that is waiting on it and then still returns true. The
    // runner must neither resume the stopped task nor destroy it twice.
    co_yield Wait::Until([h, me] {
      h->StopCoroutine(*me);
      return true;
    });
  };
  self = host->StartCoroutine(routine(host, &self, &destroyed));
  Frames(2);
  EXPECT_FALSE(self.IsRunning());
  EXPECT_EQ(destroyed, 1);
}

TEST_F(StopTest, AStoppedTaskReleasesItsWaitersInThePass) {
  Events events;
  int steps = 0;
  // The wait is far longer than the test, so only the stop can end this task.
  TaskHandle target = host->StartCoroutine(Count(&steps, Wait::Seconds(100)));
  auto waiter = [](Events* e, TaskHandle t) -> Routine {
    // Yielding a handle waits until that task has ended, whether it finished or was stopped.
    co_yield t;
    e->push_back("released " + std::to_string(Time::FrameCount()));
  };
  host->StartCoroutine(waiter(&events, target));
  Frames(2);
  host->StopCoroutine(target);  // between frames: the next pass releases the waiter
  // The stop itself does not run the waiter; it is resumed by the next pass, which is frame 3.
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events, (Events{"released 3"}));
}

TEST_F(StopTest, AStoppedWaiterIsNotResumedWhenItsTargetEnds) {
  Events events;
  TaskHandle target = host->StartCoroutine(Steps(&events, "t", Wait(), 2));
  auto waiter = [](Events* e, TaskHandle t) -> Routine {
    co_yield t;
    e->push_back("waiter");
  };
  TaskHandle w = host->StartCoroutine(waiter(&events, target));
  // Stopped while waiting on the target, so the target's end must not wake it.
  host->StopCoroutine(w);
  Frames(3);
  EXPECT_EQ(events, (Events{"t0", "t1", "t2"}));
}

TEST_F(StopTest, AnExceptionInAStepIsLoggedAndEndsTheTask) {
  LogCapture log;
  auto routine = []() -> Routine {
    // Waits first, so the exception is thrown during a frame's pass and not inside StartCoroutine.
    co_yield Wait();
    throw std::runtime_error("broken step");
  };
  TaskHandle handle = host->StartCoroutine(routine());
  Frames(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Coroutine on 'Host' ended by an exception: broken step"));
}

TEST_F(StopTest, LoadingASceneEndsTheTasksOfItsObjectsButNotOfSurvivors) {
  engine.Scenes().RegisterScene("Next", [](Scene&) {});
  GameObject* survivor = GameObject::Create("Survivor");
  DontDestroyOnLoad(*survivor);
  Host* kept = survivor->AddComponent<Host>();
  int lost = 0, stays = 0;
  host->StartCoroutine(Count(&lost, Wait()));
  kept->StartCoroutine(Count(&stays, Wait()));
  engine.Scenes().LoadScene("Next");
  Frames(3);
  // 1 step at the start and 1 in the first frame: the scene change takes effect only after that
  // frame's step, not inside LoadScene.
  EXPECT_EQ(lost, 2);
  // The survivor's task runs on through the change: 1 + 3 frames.
  EXPECT_EQ(stays, 4);
}

TEST_F(StopTest, TheEngineEndsEveryTaskWhenItGoes) {
  int destroyed = 0, steps = 0;
  {
    Engine inner;
    Host* h = GameObject::Create("Inner")->AddComponent<Host>();
    h->StartCoroutine(Guarded(&steps, &destroyed));
    // Surviving scene changes does not mean surviving the engine, so this task must end with it
    // too.
    GameObject* survivor = GameObject::Create("Survivor");
    DontDestroyOnLoad(*survivor);
    survivor->AddComponent<Host>()->StartCoroutine(Guarded(&steps, &destroyed));
    inner.Frame(1.0f / 60);
  }
  // Both tasks share the counter, so 2 means that each coroutine frame was destroyed once.
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace tuft::tasktest
