#pragma once
// A scene component of which one object per concrete type T serves the whole run: the first T to
// wake registers itself and survives scene loads; any later T (a second copy in the scene, or one
// that a newly loaded scene brings) destroys its whole scene object at the end of the frame.
// Instance() never creates one.
//
//   class SoundsController : public Utilities::Patterns::MonoSingleton<SoundsController> {
//     TUFT_COMPONENT(SoundsController)
//     void Awake() override { MonoSingleton::Awake(); ... }
//   };
//
// A subclass's own Awake code runs on a duplicate too, unless it checks Instance() == this.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "utilities/patterns/SingletonRegistration.h"

namespace tuft::Utilities::Patterns {

template <class T>
class MonoSingleton : public Component {
 public:
  // The registered T; nullptr before the first T woke and after the registered one was destroyed.
  static T* Instance() { return instance.Get(); }

  // Registration. Subclasses that override Awake call this first.
  void Awake() override { InitInstance(); }

 protected:
  MonoSingleton() = default;
  MonoSingleton(const MonoSingleton&) = default;

 private:
  void InitInstance() {
    static_assert(std::is_base_of_v<MonoSingleton<T>, T>, "T must derive from MonoSingleton<T>");
    detail::RegisterSingleton(instance, static_cast<T&>(*this), true);
  }

  inline static Ref<T> instance;
};

}  // namespace tuft::Utilities::Patterns
