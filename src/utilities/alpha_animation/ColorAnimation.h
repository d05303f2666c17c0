#pragma once
// The entry point of colour and alpha animations: fades and tints any component's object through
// its Renderables (ColorAnimationHandler has the rules). Every form returns the task handle;
// postExecuteAction receives the target once the animation has completed. Times are seconds of
// scaled game time.
#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskHandle.h"
#include "utilities/alpha_animation/ColorAnimationHandler.h"

namespace tuft::Utilities::AlphaAnimation {

class ColorAnimation {
 public:
  // Not deduced from the action, so a lambda converts to it.
  template <class T>
  using PostAction = std::type_identity_t<std::function<void(T&)>>;

  // At once: the destination is written inside this call.
  template <class T>
  static TaskHandle AnimateAlpha(T& target, float destinationAlpha,
                                 PostAction<T> postExecuteAction = {}) {
    return AnimateAlpha(target, destinationAlpha, 0.0f, false, 0.0f, std::move(postExecuteAction));
  }
  template <class T>
  static TaskHandle AnimateAlpha(T& target, float destinationAlpha, float duration,
                                 PostAction<T> postExecuteAction) {
    return AnimateAlpha(target, destinationAlpha, duration, false, 0.0f,
                        std::move(postExecuteAction));
  }
  // A lambda as the fourth argument is the action: a captureless one would otherwise convert to
  // the bool `destroy` of the next form.
  template <class T, class F>
    requires std::invocable<F&, T&>
  static TaskHandle AnimateAlpha(T& target, float destinationAlpha, float duration,
                                 F&& postExecuteAction) {
    return AnimateAlpha(target, destinationAlpha, duration, false, 0.0f,
                        PostAction<T>(std::forward<F>(postExecuteAction)));
  }
  template <class T>
  static TaskHandle AnimateAlpha(T& target, float destinationAlpha, float duration,
                                 bool destroy = false, float initialDelay = 0,
                                 PostAction<T> postExecuteAction = {}) {
    return Handler().AnimateAlpha(target, destinationAlpha, duration, true, destroy,
                                  initialDelay, Erase<T>(std::move(postExecuteAction)));
  }
  // The forms no game code needs: own-object-only animation and delayed starts.
  template <class T>
  static TaskHandle AnimateAlpha(T& target, float destinationAlpha, float duration,
                                 bool animateChildren, bool destroy, float initialDelay,
                                 PostAction<T> postExecuteAction) {
    return Handler().AnimateAlpha(target, destinationAlpha, duration, animateChildren, destroy,
                                  initialDelay, Erase<T>(std::move(postExecuteAction)));
  }
  template <class T>
  static TaskHandle AnimateAlphaDelayed(T& target, float destinationAlpha, float duration,
                                        float initialDelay, PostAction<T> postExecuteAction = {}) {
    return AnimateAlpha(target, destinationAlpha, duration, false, initialDelay,
                        std::move(postExecuteAction));
  }

  // r, g, b towards color's; alpha is left to the alpha animations. Children included unless
  // animateChildren says otherwise.
  template <class T>
  static TaskHandle AnimateColor(T& target, tuft::Color color, float duration,
                                 PostAction<T> postExecuteAction = {}) {
    return AnimateColor(target, color, duration, true, std::move(postExecuteAction));
  }
  template <class T, class F>
    requires std::invocable<F&, T&>
  static TaskHandle AnimateColor(T& target, tuft::Color color, float duration,
                                 F&& postExecuteAction) {
    return AnimateColor(target, color, duration, true,
                        PostAction<T>(std::forward<F>(postExecuteAction)));
  }
  template <class T>
  static TaskHandle AnimateColor(T& target, tuft::Color color, float duration,
                                 bool animateChildren, PostAction<T> postExecuteAction = {}) {
    return Handler().AnimateColor(target, color, duration, animateChildren, false, 0,
                                  Erase<T>(std::move(postExecuteAction)));
  }

  static void StopAllAlphaAnimations(Component& component) {
    Handler().StopAlphaAnimations(component);
  }
  static void StopAllColorAnimations(Component& component) {
    Handler().StopColorAnimations(component);
  }

  // The remembered handler while it lives, else an active one in the loaded scenes, else a new
  // one on an empty object.
  static ColorAnimationHandler& Handler();

 private:
  template <class T>
  static ColorAnimationHandler::Action Erase(PostAction<T> action) {
    static_assert(std::is_base_of_v<Component, T>, "animation targets are components");
    if (!action) return {};
    return [action = std::move(action)](Component& target) { action(static_cast<T&>(target)); };
  }

  inline static Ref<ColorAnimationHandler> colorAnimationHandler;
};

}  // namespace tuft::Utilities::AlphaAnimation
