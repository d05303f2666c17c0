/*
 * Runs colour and alpha blends as coroutines, with one record per target and kind. Starting an
 * animation stops the task already on record, launches Run and files the new handle under the
 * target's instance id. Run collects the Renderables and their colours, lets Step write the blend
 * each frame, and removes its own record when it ends. A serial number ties each record to the
 * request that made it.
 */
#include "utilities/alpha_animation/ColorAnimationHandler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Tasks.h"
#include "engine/time/Time.h"
#include "utilities/alpha_animation/Renderable.h"

namespace tuft::Utilities::AlphaAnimation {

void ColorAnimationHandler::Awake() {
  if (ColorAnimationHandler* registered = instance.Get(); registered && registered != this) {
    // The whole object goes, not just this component, and the early return leaves the registered
    // handler in place.
    Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().SetFlags(HideFlags::HideInHierarchy);
  DontDestroyOnLoad(gameObject());
  currentAlphaAnimations.clear();
  currentColorAnimations.clear();
}

TaskHandle ColorAnimationHandler::AnimateAlpha(Component& target, float alpha, float duration,
                                               bool animateChildren, bool destroy,
                                               float initialDelay, Action action) {
  return Start(target, {Kind::Alpha, tuft::Color{0, 0, 0, alpha}, duration, animateChildren,
                        destroy, initialDelay, std::move(action)});
}

TaskHandle ColorAnimationHandler::AnimateColor(Component& target, tuft::Color color,
                                               float duration, bool animateChildren, bool destroy,
                                               float initialDelay, Action action) {
  return Start(target, {Kind::Color, color, duration, animateChildren, destroy, initialDelay,
                        std::move(action)});
}

void ColorAnimationHandler::StopAlphaAnimations(Component& component) {
  Stop(currentAlphaAnimations, component);
}

void ColorAnimationHandler::StopColorAnimations(Component& component) {
  Stop(currentColorAnimations, component);
}

void ColorAnimationHandler::Stop(AnimationMap& map, const Component& component) {
  // A record under this id that belongs to a destroyed object is stopped all the same: its
  // animation had nothing left to do.
  auto it = map.find(component.InstanceId());
  if (it == map.end()) return;
  // A stopped routine does not reach its completion step, so its action is not called and its
  // destroy request lapses.
  StopCoroutine(it->second.task);
  map.erase(it);
}

void ColorAnimationHandler::Forget(Kind kind, std::uint32_t id, std::uint64_t serial) {
  AnimationMap& map = MapFor(kind);
  auto it = map.find(id);
  // If request 7 was replaced by request 8 under the same id, a late Forget for 7 finds serial 8
  // and leaves that record alone.
  if (it != map.end() && it->second.serial == serial) map.erase(it);
}

void ColorAnimationHandler::DropOrphans(AnimationMap& map) {
  for (auto it = map.begin(); it != map.end();) {
    if (it->second.target.Get()) {
      ++it;
      continue;
    }
    StopCoroutine(it->second.task);
    it = map.erase(it);
  }
}

void ColorAnimationHandler::LateUpdate() {
  DropOrphans(currentAlphaAnimations);
  DropOrphans(currentColorAnimations);
}

TaskHandle ColorAnimationHandler::Start(Component& target, Request request) {
  AnimationMap& map = MapFor(request.kind);
  // The old task must stop first: without a delay, the new one reads its start colours and writes
  // its first step inside StartCoroutine.
  Stop(map, target);
  request.serial = nextSerial_++;
  // Copied out because request is moved into Run on the next line, while the record still needs
  // the number.
  const std::uint64_t serial = request.serial;
  TaskHandle handle = StartCoroutine(Run(Ref<Component>(&target), std::move(request)));
  // A routine always waits at least one frame before it ends, so the record is never stale here.
  map[target.InstanceId()] = Running{Ref<Component>(&target), handle, serial};
  return handle;
}

std::vector<Ref<Renderable>> ColorAnimationHandler::Targets(Component& target,
                                                            bool animateChildren) {
  std::vector<Ref<Renderable>> targets;
  if (!target.HasOwner()) return targets;
  if (animateChildren) {
    for (Renderable* renderable : target.gameObject().GetComponentsInChildren<Renderable>(true)) {
      targets.emplace_back(renderable);
    }
  } else if (Renderable* own = target.gameObject().GetComponent<Renderable>()) {
    targets.emplace_back(own);
  }
  // An owned target without any Renderable gives an empty list; Run still counts out the duration
  // and then completes as usual.
  return targets;
}

void ColorAnimationHandler::Step(const Request& request,
                                 const std::vector<Ref<Renderable>>& targets,
                                 const std::vector<tuft::Color>& starts, float elapsed) {
  // A duration of 2 with 0.5 elapsed gives 0.25. A duration of 0 goes straight to 1 and avoids the
  // division.
  const float factor =
      request.duration > 0 ? Mathf::Clamp01(elapsed / request.duration) : 1.0f;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    Renderable* renderable = targets[i].Get();
    // Destroyed drawables are skipped, not removed, so that index i keeps matching targets with
    // starts.
    if (!renderable) continue;
    const tuft::Color start = starts[i];
    // The colour is read afresh at each step, so the channels this kind does not blend keep what
    // the other kind's animation wrote to them.
    tuft::Color color = renderable->Color();
    if (request.kind == Kind::Alpha) {
      // With a requested alpha of 1 and an UpperBound of 0.8 the destination is 0.8; from a start
      // of 0.2, a factor of 0.5 then gives 0.5.
      const float destination = std::min(request.destination.a, renderable->UpperBound);
      color.a = start.a + (destination - start.a) * factor;
    } else {
      const tuft::Color& to = request.destination;
      color.r = start.r + (to.r - start.r) * factor;
      color.g = start.g + (to.g - start.g) * factor;
      color.b = start.b + (to.b - start.b) * factor;
    }
    renderable->SetColor(color);
  }
}

Routine ColorAnimationHandler::Run(Ref<Component> target, Request request) {
  // The wait comes before the Renderables and start colours are taken, so changes made during the
  // delay are included.
  if (request.initialDelay > 0) co_yield Wait::Seconds(request.initialDelay);
  // Taken from the Ref and not from the object, because Forget needs the id even when the target
  // is gone.
  const std::uint32_t id = target.Id();
  Component* subject = target.Get();
  if (!subject) {
    Forget(request.kind, id, request.serial);
    co_return;
  }
  const std::vector<Ref<Renderable>> targets = Targets(*subject, request.animateChildren);
  std::vector<tuft::Color> starts;
  starts.reserve(targets.size());
  for (const Ref<Renderable>& renderable : targets) starts.push_back(renderable->Color());

  float elapsed = 0;
  while (true) {
    // Capping makes the last step land exactly on the duration: with a duration of 1 and frames of
    // 0.4, elapsed goes 0.4, 0.8, 1.
    elapsed = std::min(request.duration, elapsed + Time::DeltaTime());
    Step(request, targets, starts, elapsed);
    co_yield Wait::NextFrame();
    // The pointer is fetched again after each wait, since the target may have been destroyed in
    // between. Ending in the branch below skips both the destroy request and the action.
    subject = target.Get();
    if (!subject || !subject->HasOwner() || !subject->gameObject().ActiveSelf()) {
      Forget(request.kind, id, request.serial);
      co_return;
    }
    if (elapsed >= request.duration) {
      if (request.destroy) Destroy(&subject->gameObject());
      // The record goes before the action runs, so an action that starts another animation of this
      // kind on the same target does not stop the routine that is calling it.
      Forget(request.kind, id, request.serial);
      if (request.action) request.action(*subject);
      co_return;
    }
  }
}

TUFT_FIELDS(ColorAnimationHandler, Component) {}

}  // namespace tuft::Utilities::AlphaAnimation
