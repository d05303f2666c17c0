#pragma once
// A process-wide pool of inactive scene objects, so that short-lived effects (particle bursts,
// floating score labels) are reused instead of cloned and destroyed each time.
//
// T is the type through which the caller handles the object: a component type, or GameObject.
// An object that PullOrCreate made from a template is recorded under that template (the id of the
// template's root object) and returns to that template's pool when pushed; any other object goes
// to the pool of the T it was pushed with. Pooled objects are inactive roots of their scene that
// keep their last placement; the pool neither parents nor places what it hands out.
// Main thread only. Messages go to the log with the prefix "Object Pool: ".
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tuft::Utilities {

class ObjectPool {
 public:
  // A pooled copy of `sourceObject`'s template (failing that, any object pooled as T), made
  // active and visible again; else a new clone of `sourceObject` at the top level of the scene.
  template <class T>
  static T* PullOrCreate(const T* sourceObject);
  // `amount` results of the single form, in order; none for amount <= 0 or an empty source.
  template <class T>
  static std::vector<T*> PullOrCreate(const T* sourceObject, std::int32_t amount);

  // Detaches, hides and deactivates an object handed out before, and pools it. A template, an
  // empty argument or an object already pooled is refused with a message; when the pool is full
  // the passed item itself is destroyed.
  template <class T>
  static void Push(T* pushedObject);
  template <class T>
  static void Push(const std::vector<T*>& pushedObjects);
  // Pools the object under the given template key without the template, capacity and duplicate
  // checks.
  template <class T>
  static void PushUnsafe(T* pushedObject, std::uint32_t initialPrefabTransformID);

  // Switches the routine lines (pushed, pulled, created); problems are always logged. Off at start.
  static bool IsLoggingEnabled();
  static void SetIsLoggingEnabled(bool enabled);
  // The most objects pooled at once; 10000 at start.
  static std::int32_t MaxObjectsCount();
  static void SetMaxObjectsCount(std::int32_t count);
  // When false (the default) pooled objects are hidden from the scene's object listing.
  static bool ShowPulledObjectsInHierarchy();
  static void SetShowPulledObjectsInHierarchy(bool show);
  // Objects in the pool now, over both kinds of pool.
  static std::int32_t CurrentObjectsCount();

 private:
  template <class T>
  static constexpr void CheckHandledType() {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "the pool hands out GameObjects or components");
  }
  template <class T>
  static T* Carried(GameObject& object);
  template <class T>
  static T* Clone(const T& sourceObject);

  // The scene object of a GameObject or component, optionally the root of its tree; else null.
  static GameObject* SceneObjectOf(const Object* object, bool fromParent);
  // The top live object of a pool, activated and shown again; null when the pool is empty.
  static GameObject* PopTemplatePool(std::uint32_t key);
  static GameObject* PopTypePool(std::type_index type);
  // Count, log line and template record of a finished pull.
  static void FinishPull(const GameObject& root, const GameObject& result, bool fromPool);
  static void PushInternal(Object* pushedObject, std::type_index type);
  static void PushUnsafeInternal(Object* pushedObject, std::uint32_t key);
  // Files an object into the pool of a template key; the unsafe form skips the duplicate check.
  static void AddPushedObjectToDict(std::uint32_t key, GameObject& object, bool unsafePush);
  static void LogMessage(std::string_view message, LogLevel level = LogLevel::Info);
};

template <class T>
T* ObjectPool::Carried(GameObject& object) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return &object;
  } else {
    return object.GetComponent<T>();
  }
}

template <class T>
T* ObjectPool::Clone(const T& sourceObject) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return Instantiate(sourceObject);
  } else {
    return Instantiate<T>(sourceObject);
  }
}

template <class T>
T* ObjectPool::PullOrCreate(const T* sourceObject) {
  CheckHandledType<T>();
  GameObject* root = SceneObjectOf(sourceObject, true);
  if (!root) {
    LogMessage("Object you try to instantiate is null.", LogLevel::Error);
    return nullptr;
  }
  T* result = nullptr;
  if (GameObject* pooled = PopTemplatePool(root->InstanceId())) result = Carried<T>(*pooled);
  if (!result) {
    if (GameObject* pooled = PopTypePool(typeid(T))) result = Carried<T>(*pooled);
  }
  const bool fromPool = result != nullptr;
  if (!fromPool) result = Clone(*sourceObject);
  if (GameObject* resultObject = SceneObjectOf(result, false)) {
    FinishPull(*root, *resultObject, fromPool);
  }
  return result;
}

template <class T>
std::vector<T*> ObjectPool::PullOrCreate(const T* sourceObject, std::int32_t amount) {
  CheckHandledType<T>();
  std::vector<T*> results;
  if (amount <= 0) return results;
  if (!SceneObjectOf(sourceObject, false)) {
    LogMessage("Object you try to instantiate is null.", LogLevel::Error);
    return results;
  }
  results.reserve(static_cast<std::size_t>(amount));
  for (std::int32_t i = 0; i < amount; ++i) results.push_back(PullOrCreate(sourceObject));
  return results;
}

template <class T>
void ObjectPool::Push(T* pushedObject) {
  CheckHandledType<T>();
  PushInternal(pushedObject, typeid(T));
}

template <class T>
void ObjectPool::Push(const std::vector<T*>& pushedObjects) {
  for (T* pushedObject : pushedObjects) Push(pushedObject);
}

template <class T>
void ObjectPool::PushUnsafe(T* pushedObject, std::uint32_t initialPrefabTransformID) {
  CheckHandledType<T>();
  PushUnsafeInternal(pushedObject, initialPrefabTransformID);
}

}  // namespace tuft::Utilities
