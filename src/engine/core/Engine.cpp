/*
 * Drives the frame: it advances time, then runs hooks, tasks, physics and rendering in a fixed
 * order, and leaves destruction and scene loads to the end. Live components sit in live_, and each
 * hook has a list of slot numbers into it. Unregistering only empties a slot, so running loops
 * stay valid until CompactLive closes the gaps. Starts and destruction wait in queues that are
 * swapped out before they are worked through.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace tuft {
namespace {
Engine* current = nullptr;

// Every component of the loaded scenes whose object is active and whose Awake ran; used for the
// rare broadcasts (pause, quit), so the frame lists stay small.
void CollectAwake(GameObject& object, std::vector<Ref<Component>>& out) {
  // An inactive object ends the walk for its whole subtree.
  if (!object.ActiveInHierarchy()) return;
  for (const auto& c : object.Components()) out.emplace_back(c.get());
  for (const auto& child : object.Children()) CollectAwake(*child, out);
}
}  // namespace

Engine::Engine() : previous_(current) {
  // Set before the members are built, so Current() already answers during their construction.
  current = this;
  scenes_ = std::make_unique<SceneManager>();
  tasks_ = CreateTaskScheduler();
}

Engine::~Engine() {
  Engine* saved = current;
  // Hooks run by the teardown must reach this engine through Current(), even when another one is
  // current.
  current = this;
  scenes_->DestroyEverything();
  tasks_->StopEverything();
  tasks_.reset();
  scenes_.reset();
  // Another engine that was current stays so; otherwise the one before this returns.
  current = saved == this ? previous_ : saved;
}

Engine& Engine::Current() {
  assert(current && "no Engine exists: create one first");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Frame(float unscaledDelta) {
  inFrame_ = true;
  TimeState& t = time_;
  t.unscaledDeltaTime = unscaledDelta;
  t.unscaledTime += unscaledDelta;
  // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a 2 second stall
  // gives 0.05, while unscaledTime still gains 2.
  t.deltaTime = std::min(unscaledDelta, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  ++t.frameCount;

  input_.BeginFrame(screenHeight_);
  if (pointerRouter_) pointerRouter_->RoutePointer();
  RunStarts();  // so that a new component's Start precedes its first FixedUpdate
  RunFixedSteps();
  if (physics_) physics_->DispatchPointerTouches();
  // Components enabled since the first pass get their Start before their first Update.
  RunStarts();
  RunHook(Component::kUpdate);
  tasks_->ResumeFrame();
  RunHook(Component::kLateUpdate);
  if (renderer_) renderer_->Render();
  tasks_->ResumeEndOfFrame();
  FlushDestroyQueue();
  scenes_->ApplyPendingLoad();
  CompactLive();
  inFrame_ = false;
}

void Engine::RunFixedSteps() {
  // A frame may run no step or several: from zero, with steps of 0.02, a frame of 0.05 runs two
  // and leaves 0.01 for later frames.
  TimeState& t = time_;
  // A small tolerance keeps 50 steps in a second of 60 frames despite float rounding.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-7) {
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunHook(Component::kFixedUpdate);
    tasks_->ResumeFixedStep();
    if (physics_) physics_->Step(t.fixedDeltaTime);
    t.inFixedStep = false;
  }
}

void Engine::RunStarts() {
  std::vector<Ref<Component>> pending;
  // Components enabled by a Start land in the emptied list and wait for the next call.
  pending.swap(pendingStart_);
  for (const Ref<Component>& ref : pending) {
    Component* c = ref.Get();
    // One disabled before its Start is dropped here; RegisterLive queues it again when it is next
    // enabled. The started_ check also makes duplicate entries harmless.
    if (c && c->live_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
}

std::vector<std::uint32_t>& Engine::HookSlots(Component::FrameHook hook) {
  switch (hook) {
    case Component::kLateUpdate: return lateUpdateSlots_;
    case Component::kFixedUpdate: return fixedUpdateSlots_;
    default: return updateSlots_;
  }
}

void Engine::RunHook(Component::FrameHook hook) {
  // Index loop over a count taken first: components enabled by a hook wait for the next pass,
  // and the lists may grow (and move) meanwhile.
  const std::vector<std::uint32_t>& slots = HookSlots(hook);
  const std::size_t count = slots.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = live_[slots[i]];
    // The slot is empty if an earlier hook in this pass unregistered the component.
    if (!c || !c->started_) continue;
    switch (hook) {
      case Component::kUpdate: c->Update(); break;
      case Component::kLateUpdate: c->LateUpdate(); break;
      case Component::kFixedUpdate: c->FixedUpdate(); break;
      default: break;
    }
  }
}

void Engine::AddToHookLists(const Component& component, std::uint32_t slot) {
  for (auto hook : {Component::kUpdate, Component::kLateUpdate, Component::kFixedUpdate}) {
    if (component.frameHooks_ & hook) HookSlots(hook).push_back(slot);
  }
}

void Engine::RegisterLive(Component& component) {
  if (!component.started_) pendingStart_.emplace_back(&component);
  // Without frame hooks a component still gets its Start, but takes no slot.
  if (component.frameHooks_ == 0 || component.frameSlot_ >= 0) return;
  component.frameSlot_ = static_cast<int>(live_.size());
  live_.push_back(&component);
  AddToHookLists(component, static_cast<std::uint32_t>(component.frameSlot_));
}

void Engine::UnregisterLive(Component& component) {
  if (component.frameSlot_ < 0) return;
  // Erasing would shift the later slots, which the hook lists refer to by number.
  live_[static_cast<std::size_t>(component.frameSlot_)] = nullptr;
  component.frameSlot_ = -1;
  liveHasHoles_ = true;
}

// Closes gaps in order: [A, null, B] becomes [A, B] and B moves from slot 2 to 1, so the hook
// lists are rebuilt from nothing. It must not run inside a hook pass, which holds slot numbers.
void Engine::CompactLive() {
  if (!liveHasHoles_) return;
  updateSlots_.clear();
  lateUpdateSlots_.clear();
  fixedUpdateSlots_.clear();
  std::size_t out = 0;
  for (Component* c : live_) {
    if (!c) continue;
    c->frameSlot_ = static_cast<int>(out);
    AddToHookLists(*c, static_cast<std::uint32_t>(out));
    live_[out++] = c;
  }
  live_.resize(out);
  liveHasHoles_ = false;
}

void Engine::QueueDestroy(Object& object) { destroyQueue_.emplace_back(&object); }

void Engine::FlushDestroyQueue() {
  // OnDestroy may ask for more destruction; those go in the same pass.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    // Destroying may queue more objects, which must not grow the list being walked.
    batch.swap(destroyQueue_);
    for (const Ref<Object>& ref : batch) {
      if (Object* object = ref.Get()) DestroyImmediate(object);
    }
  }
}

void Engine::SetPaused(bool paused) {
  paused_ = paused;
  // Targets are gathered before any hook runs, because a hook may change the object tree.
  std::vector<Ref<Component>> targets;
  for (Scene* scene : scenes_->LoadedScenes()) {
    for (const auto& root : scene->Roots()) CollectAwake(*root, targets);
  }
  for (const auto& ref : targets) {
    if (Component* c = ref.Get(); c && c->awoken_) c->OnApplicationPause(paused);
  }
}

void Engine::Quit() {
  if (quitCalled_) return;
  // Set before the broadcast, so a hook that calls Quit does not start it again.
  quitCalled_ = true;
  std::vector<Ref<Component>> targets;
  for (Scene* scene : scenes_->LoadedScenes()) {
    for (const auto& root : scene->Roots()) CollectAwake(*root, targets);
  }
  for (const auto& ref : targets) {
    if (Component* c = ref.Get(); c && c->awoken_) c->OnApplicationQuit();
  }
}

}  // namespace tuft
