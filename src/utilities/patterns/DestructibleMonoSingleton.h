#pragma once
// MonoSingleton without the survival of scene loads: the registered T ends with its scene, and the
// first T of the next scene registers itself in its place. Duplicates destroy their whole scene
// object, as with MonoSingleton. Instance() never creates one.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "utilities/patterns/SingletonRegistration.h"

namespace tuft::Utilities::Patterns {

template <class T>
class DestructibleMonoSingleton : public Component {
 public:
  // The registered T; nullptr before the first T woke and after the registered one was destroyed.
  static T* Instance() { return instance.Get(); }

  // Registration. Subclasses that override Awake call this first.
  void Awake() override { InitInstance(); }

 protected:
  DestructibleMonoSingleton() = default;
  DestructibleMonoSingleton(const DestructibleMonoSingleton&) = default;

 private:
  void InitInstance() {
    static_assert(std::is_base_of_v<DestructibleMonoSingleton<T>, T>,
                  "T must derive from DestructibleMonoSingleton<T>");
    detail::RegisterSingleton(instance, static_cast<T&>(*this), false);
  }

  inline static Ref<T> instance;
};

}  // namespace tuft::Utilities::Patterns
