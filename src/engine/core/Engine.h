#pragma once
// The engine context: scenes, time, the random generator, the task runner and the frame loop.
// One Engine is current at a time (the app's, or a test fixture's).
//
// One frame: input -> interface pointer routing -> pending Starts -> fixed steps (FixedUpdate, physics-step waits, the physics
// step and its callbacks) -> touches on colliders -> Starts of components enabled meanwhile ->
// Update -> resumed tasks -> LateUpdate -> render -> end-of-frame waits -> deferred destruction ->
// pending scene load.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameServices.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace tuft {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; asserting when none exists is a programmer error.
  static Engine& Current();
  static bool HasCurrent();

  SceneManager& Scenes() { return *scenes_; }
  TimeState& TimeData() { return time_; }
  Random& Rng() { return random_; }
  InputState& InputData() { return input_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  TaskScheduler& Tasks() { return *tasks_; }

  void SetPhysics(PhysicsStepper* physics) { physics_ = physics; }
  PhysicsStepper* Physics() const { return physics_; }
  void SetPointerRouter(PointerRouter* router) { pointerRouter_ = router; }
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  FrameRenderer* Renderer() const { return renderer_; }

  // Runs one frame of `unscaledDelta` seconds of real time.
  void Frame(float unscaledDelta);
  // Broadcasts OnApplicationPause to every live component.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // Broadcasts OnApplicationQuit once.
  void Quit();
  bool QuitCalled() const { return quitCalled_; }

  // Called by GameObject and Component as objects come alive and go.
  void RegisterLive(Component& component);
  void UnregisterLive(Component& component);
  void QueueDestroy(Object& object);
  bool InFrame() const { return inFrame_; }
  // Runs deferred destruction now (the end-of-frame step).
  void FlushDestroyQueue();

  // Calls fn for every component that is live (enabled on an active object) in a loaded scene.
  template <class Fn>
  void ForEachLive(Fn&& fn) {
    std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Component* c = live_[i]) fn(*c);
    }
  }

 private:
  void RunFixedSteps();
  void RunStarts();
  void RunHook(Component::FrameHook hook);
  // The slots in live_ of the components that asked for this hook, in live_'s order.
  std::vector<std::uint32_t>& HookSlots(Component::FrameHook hook);
  void AddToHookLists(const Component& component, std::uint32_t slot);
  void CompactLive();

  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<TaskScheduler> tasks_;
  TimeState time_;
  Random random_;
  InputState input_;
  int screenWidth_ = 540;
  int screenHeight_ = 960;
  PhysicsStepper* physics_ = nullptr;
  FrameRenderer* renderer_ = nullptr;
  PointerRouter* pointerRouter_ = nullptr;
  std::vector<Component*> live_;           // enabled components on active objects, in order
  // Per hook, so that a hook visits only the components that asked for it (hooks are chosen in
  // a component's constructor). A slot whose component went is null in live_ until compaction.
  std::vector<std::uint32_t> updateSlots_, lateUpdateSlots_, fixedUpdateSlots_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;
  bool liveHasHoles_ = false;
  bool inFrame_ = false;
  bool paused_ = false;
  bool quitCalled_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace tuft
