#pragma once
// The hidden, persistent host of every colour and alpha animation (ColorAnimation finds or makes
// it). It keeps at most one alpha and one colour animation per target: a new request of a kind
// stops the target's running one of that kind at once, even when the new one starts with a delay;
// the other kind runs on untouched. Animations are tasks on this host, so they survive scene
// loads, and each ends at its next step once its target is destroyed or deactivated.
//
// Each animation, after its initial delay (scaled seconds), takes its Renderables (the target's
// own, or with animateChildren those of its whole subtree, inactive ones included, in hierarchy
// order) and their current colours, then steps once a frame: the elapsed time grows by the scaled
// frame time up to the duration and the blend is written (the first step inside the start call
// when there is no delay). The frame after the final value was written the animation completes:
// with destroy its target's object is destroyed (at the end of that frame), then the action runs
// with the target.
//
// Records are keyed by the target's instance id, which the engine may hand to a new object once
// the target is gone. So no record outlives its target: at the end of every frame the records
// whose target was destroyed are dropped and their tasks stopped (a delayed one would otherwise
// wait on), and an animation, when it ends, forgets only its own record, never a newer one
// filed under the same id.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"

namespace tuft::Utilities::AlphaAnimation {

class Renderable;

class ColorAnimationHandler final : public Component {
  TUFT_COMPONENT(ColorAnimationHandler)
 public:
  using Action = std::function<void(Component&)>;
  struct Running {
    Ref<Component> target;
    TaskHandle task;
    std::uint64_t serial = 0;  // which request made the record
  };
  // Target instance id -> its running animation of that kind.
  using AnimationMap = std::unordered_map<std::uint32_t, Running>;

  ColorAnimationHandler() { UseFrameHooks(kLateUpdate); }
  // A copy runs nothing yet.
  ColorAnimationHandler(const ColorAnimationHandler& other) : Component(other) {}

  // The registered handler, or nullptr.
  static ColorAnimationHandler* Instance() { return instance.Get(); }

  AnimationMap currentAlphaAnimations;
  AnimationMap currentColorAnimations;

  // Alpha goes to min(alpha, each Renderable's UpperBound); r, g, b stay. Durations and delays
  // in seconds of game time.
  TaskHandle AnimateAlpha(Component& target, float alpha, float duration, bool animateChildren,
                          bool destroy, float initialDelay, Action action);
  // r, g, b blend to color's; each Renderable's alpha is left as it is at every step.
  TaskHandle AnimateColor(Component& target, tuft::Color color, float duration,
                          bool animateChildren, bool destroy, float initialDelay, Action action);
  void StopAlphaAnimations(Component& component);
  void StopColorAnimations(Component& component);

  // Registers the first handler, hidden and surviving scene loads; a later one destroys its own
  // object.
  void Awake() override;
  // Drops the records of destroyed targets.
  void LateUpdate() override;

 private:
  enum class Kind { Alpha, Color };
  struct Request {
    Kind kind;
    tuft::Color destination;  // alpha only in its a for Kind::Alpha
    float duration;
    bool animateChildren;
    bool destroy;
    float initialDelay;
    Action action;
    std::uint64_t serial = 0;
  };

  AnimationMap& MapFor(Kind kind) {
    return kind == Kind::Alpha ? currentAlphaAnimations : currentColorAnimations;
  }
  TaskHandle Start(Component& target, Request request);
  void Stop(AnimationMap& map, const Component& component);
  void Forget(Kind kind, std::uint32_t id, std::uint64_t serial);
  void DropOrphans(AnimationMap& map);
  static std::vector<Ref<Renderable>> Targets(Component& target, bool animateChildren);
  static void Step(const Request& request, const std::vector<Ref<Renderable>>& targets,
                   const std::vector<tuft::Color>& starts, float elapsed);
  Routine Run(Ref<Component> target, Request request);

  inline static Ref<ColorAnimationHandler> instance;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace tuft::Utilities::AlphaAnimation
