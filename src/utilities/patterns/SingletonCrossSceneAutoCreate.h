#pragma once
// A scene component of which Instance() finds, or else creates, the one object of type T in the
// loaded scenes and keeps it across scene loads. Once the registered object has been destroyed
// (at quit or otherwise) the type is finished: every later Instance() warns and returns nullptr,
// so that nothing recreates a singleton while the scenes are being torn down.
//
// T's own Awake and OnEnable may call Instance(): an object created here is registered before
// it wakes, and the lock is re-entrant.
#include <mutex>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "utilities/patterns/SingletonMessages.h"
#include "utilities/patterns/TypeName.h"

namespace tuft::Orv {

template <class T>
class SingletonCrossSceneAutoCreate : public Component {
 public:
  static T* Instance();
  // True while a registered object is alive; never creates one.
  static bool IsExist();

  // Finishes the type when the registered object goes. Subclasses that override it call it too.
  void OnDestroy() override;

 protected:
  SingletonCrossSceneAutoCreate() = default;
  SingletonCrossSceneAutoCreate(const SingletonCrossSceneAutoCreate&) = default;

 private:
  static T* FindOrCreate();

  inline static Ref<T> _instance;
  inline static bool applicationIsQuitting = false;
  // Main thread only in practice; re-entrant because T's hooks run inside Instance().
  inline static std::recursive_mutex _lock;
};

template <class T>
T* SingletonCrossSceneAutoCreate<T>::Instance() {
  static_assert(std::is_base_of_v<SingletonCrossSceneAutoCreate<T>, T>,
                "T must derive from SingletonCrossSceneAutoCreate<T>");
  if (applicationIsQuitting) {
    detail::LogDestroyedOnQuit(TypeNameOf<T>());
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> guard(_lock);
  if (!_instance) return FindOrCreate();
  return _instance.Get();
}

template <class T>
T* SingletonCrossSceneAutoCreate<T>::FindOrCreate() {
  _instance = FindObjectOfType<T>();
  if (FindObjectsOfType<T>().size() > 1) {
    detail::LogMoreThanOne();
    return _instance.Get();
  }
  if (T* found = _instance.Get()) {
    detail::LogUsingExisting(found->gameObject());
    DontDestroyOnLoad(found->gameObject());
    return found;
  }
  const std::string typeName = TypeNameOf<T>();
  // Built inactive so that T wakes only after it is registered and moved to the survivors.
  GameObject* singleton =
      GameObject::Create(std::string(detail::SingletonObjectPrefix()) + typeName);
  singleton->SetActive(false);
  T* created = singleton->template AddComponent<T>();
  _instance = created;
  DontDestroyOnLoad(*singleton);
  singleton->SetActive(true);
  detail::LogCreated(typeName, *singleton);
  return _instance.Get();
}

template <class T>
bool SingletonCrossSceneAutoCreate<T>::IsExist() {
  std::lock_guard<std::recursive_mutex> guard(_lock);
  return static_cast<bool>(_instance);
}

template <class T>
void SingletonCrossSceneAutoCreate<T>::OnDestroy() {
  // A copy that was never registered leaves the registered object and the type alone.
  if (_instance.Get() != this) return;
  _instance.Reset();
  applicationIsQuitting = true;
}

}  // namespace tuft::Orv
