/*
 * Steps an Engine by hand and compares the exact list of hooks that components received. Recorder
 * turns a hook into a line such as "A.Awake" and appends it through the shared journal pointer,
 * which the fixture aims at its own lines vector for the length of a test. Tests either clear
 * lines between phases or let them pile up, so an expected list covers what happened since the
 * last clear. Frame lengths matter, because fixed steps come out of accumulated time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"

namespace tuft {
namespace {

// Namespace scope lets recorders reach the list however they are made, by AddComponent or by
// cloning, with no pointer to hand over.
std::vector<std::string>* journal = nullptr;

// Writes every hook it receives, tagged with its object's name.
class Recorder : public Component {
  TUFT_COMPONENT(Recorder)
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(gameObject().Name() + "." + hook);
  }
};

TUFT_FIELDS(Recorder, Component) {}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &lines; }
  // lines is declared after engine and so is destroyed before it. A hook that runs while the
  // engine goes down must find null here, not a dead vector.
  void TearDown() override { journal = nullptr; }
  Engine engine;
  std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>();
  EXPECT_EQ(lines, (Lines{"A.Awake", "A.OnEnable"}));

  lines.clear();
  engine.Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(lines, (Lines{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

  lines.clear();
  engine.Frame(0.02f);
  // Start is missing now because it runs once, before the object's first FixedUpdate.
  EXPECT_EQ(lines, (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));

  lines.clear();
  Destroy(a);
  EXPECT_TRUE(lines.empty()) << "destruction waits for the end of the frame";
  // Half a fixed step, and the earlier frames used up their time, so no FixedUpdate appears. The
  // queued object still gets its Update and LateUpdate before it goes.
  engine.Frame(0.01f);
  EXPECT_EQ(lines, (Lines{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDisabledComponentsStillAwake) {
  GameObject* a = GameObject::Create("A");
  a->SetActive(false);
  auto* recorder = a->AddComponent<Recorder>();
  EXPECT_TRUE(lines.empty());

  // Disabled before the first activation, so that activation brings Awake without OnEnable.
  recorder->SetEnabled(false);
  a->SetActive(true);
  EXPECT_EQ(lines, (Lines{"A.Awake"}));
  engine.Frame(0.01f);
  EXPECT_EQ(lines, (Lines{"A.Awake"})) << "a disabled component gets no Start or Update";

  // Enabling on an active object gives the first OnEnable; switching the object off and on adds
  // OnDisable and OnEnable. Awake does not come again.
  recorder->SetEnabled(true);
  a->SetActive(false);
  a->SetActive(true);
  EXPECT_EQ(lines, (Lines{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenButKeepsTheirOwnFlag) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  child->AddComponent<Recorder>();
  parent->SetActive(false);
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(lines, (Lines{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, TemplatesReceiveNoHooksAndTheirClonesDo) {
  GameObject* tmpl = GameObject::CreateTemplate("T");
  tmpl->AddComponent<Recorder>();
  engine.Frame(0.02f);
  EXPECT_TRUE(tmpl->IsTemplate());
  EXPECT_TRUE(lines.empty());

  GameObject* clone = Instantiate(*tmpl);
  EXPECT_FALSE(clone->IsTemplate());
  EXPECT_EQ(clone->Name(), "T(Clone)");
  EXPECT_EQ(lines, (Lines{"T(Clone).Awake", "T(Clone).OnEnable"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponents) {
  GameObject::Create("A")->AddComponent<Recorder>();
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  off->AddComponent<Recorder>();
  // Drops the hooks from creation. Off was inactive before its Recorder was added, so it must stay
  // silent below.
  lines.clear();
  engine.SetPaused(true);
  engine.SetPaused(false);
  engine.Quit();
  // The second call must add nothing: one Quit line is expected.
  engine.Quit();
  EXPECT_EQ(lines, (Lines{"A.Pause", "A.Resume", "A.Quit"}));
}

struct Spawner : Component {
  TUFT_COMPONENT(Spawner)
 public:
  void Update() override {
    // Runs inside the Update pass, so B wakes at once within AddComponent while its Start is left
    // for the next frame.
    if (!spawned) GameObject::Create("B")->AddComponent<Recorder>();
    spawned = true;
  }
  bool spawned = false;
};

TUFT_FIELDS(Spawner, Component) {}

struct Counter : Component {
  TUFT_COMPONENT(Counter)
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

TUFT_FIELDS(Counter, Component) {}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  GameObject::Create("S")->AddComponent<Spawner>();
  engine.Frame(0.01f);
  EXPECT_EQ(lines, (Lines{"B.Awake", "B.OnEnable"}));
  // Two frames of 0.01 add up to one fixed step of 0.02, which is why B.FixedUpdate shows up here
  // and not in the frame before.
  engine.Frame(0.01f);
  EXPECT_EQ(lines, (Lines{"B.Awake", "B.OnEnable", "B.Start", "B.FixedUpdate", "B.Update",
                          "B.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  auto* counter = GameObject::Create("C")->AddComponent<Counter>();
  // Sixty frames make one second, and 1 / 0.02 gives 50 steps. At time scale 0 the same frames add
  // no time, so the count stays.
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(counter->steps, 50);
  Time::SetTimeScale(0);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(counter->steps, 50);
}

}  // namespace
}  // namespace tuft
