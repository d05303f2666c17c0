/*
 * Keeps pooled objects in two families of stacks inside one static state, one stack per template
 * key and one per handled type. A pull tries the template stack, then the type stack, and clones
 * only if both give nothing; FinishPull then records the template if it is a prefab. A push
 * retires the object and lets that record choose the stack, with the type stack as the fallback.
 * The object count rises with each filed entry and falls in two places: PopLive for entries found
 * destroyed, FinishPull for an entry handed out.
 */
#include "utilities/ObjectPool.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Transform.h"
#include "utilities/GameObjectUtils.h"
#include "utilities/PoolStack.h"

namespace tuft::Utilities {
namespace {

// For every template key, the entry identities of all objects handed out for it; never shrinks.
// A push files an object under the last template, in the order templates were first recorded,
// that handed it out; keeping that answer per identity makes the push lookup constant time.
class PulledObjects {
 public:
  // Keeps the highest key place seen for an id. With keys A (place 0) and B (place 1), an object
  // handed out for B and later for A stays filed under B, since 0 is not above 1.
  void Add(std::uint32_t key, std::uint32_t id) {
    auto [keyIt, newKey] = keyIndex_.emplace(key, keys_.size());
    if (newKey) keys_.push_back(key);
    const std::size_t index = keyIt->second;
    auto [idIt, newId] = lastKeyIndex_.emplace(id, index);
    if (!newId && idIt->second < index) idIt->second = index;
  }

  // No value means the object was never recorded for a template, which sends a push to the type
  // pool.
  std::optional<std::uint32_t> LastKeyOf(std::uint32_t id) const {
    auto it = lastKeyIndex_.find(id);
    if (it == lastKeyIndex_.end()) return std::nullopt;
    return keys_[it->second];
  }

 private:
  std::vector<std::uint32_t> keys_;                              // in order of first record
  std::unordered_map<std::uint32_t, std::size_t> keyIndex_;      // key -> place in keys_
  std::unordered_map<std::uint32_t, std::size_t> lastKeyIndex_;  // id -> latest place in keys_
};

// Lives for the whole run, across engines (tests make one engine after another): handles to
// objects of an engine that has gone read as null and are dropped when they reach a stack's top.
struct PoolState {
  std::unordered_map<std::type_index, PoolStack> pushedObjectsType;
  std::unordered_map<std::uint32_t, PoolStack> pushedObjects;
  PulledObjects pulledObjects;
  std::int32_t maxObjectsCount = 10000;
  std::int32_t currentObjectsCount = 0;
  bool showPulledObjectsInHierarchy = false;
  bool isLoggingEnabled = false;
};

PoolState& State() {
  static PoolState state;
  return state;
}

// Entries are identified by the Transform's id, while template keys are ids of root GameObjects;
// the two must not be mixed up.
std::uint32_t EntryId(const GameObject& object) { return object.transform().InstanceId(); }

std::string NameAndId(const GameObject& object) {
  return "Object Name = " + object.Name() + ", ID = " + std::to_string(EntryId(object));
}

// Pops until a live object turns up; objects destroyed while pooled leave the count as they go.
GameObject* PopLive(PoolStack& stack) {
  // The live object returned is still counted; FinishPull takes it off. With three entries whose
  // top two were destroyed, the count drops from 3 to 1 here and to 0 in FinishPull.
  PoolState& state = State();
  while (!stack.Empty()) {
    GameObject* object = stack.Pop().object.Get();
    // An object queued for destruction still resolves through its handle, but it is about to go,
    // so it counts as dead.
    if (object && !object->IsDestroyQueued()) return object;
    --state.currentObjectsCount;
  }
  return nullptr;
}

// Pooled objects are inactive roots of their scene, hidden unless the listing should show them.
void Retire(GameObject& object) {
  object.transform().SetParent(nullptr, true);
  // The setting is read at push time only; changing it does not touch objects already pooled.
  if (!State().showPulledObjectsInHierarchy) object.SetFlags(HideFlags::HideInHierarchy);
  object.SetActive(false);
}

}  // namespace

bool ObjectPool::IsLoggingEnabled() { return State().isLoggingEnabled; }
void ObjectPool::SetIsLoggingEnabled(bool enabled) { State().isLoggingEnabled = enabled; }
std::int32_t ObjectPool::MaxObjectsCount() { return State().maxObjectsCount; }
// Lowering the limit evicts nothing. It is compared with the count on each checked push, so such
// pushes destroy their argument until pulls bring the count below it.
void ObjectPool::SetMaxObjectsCount(std::int32_t count) { State().maxObjectsCount = count; }
bool ObjectPool::ShowPulledObjectsInHierarchy() { return State().showPulledObjectsInHierarchy; }
void ObjectPool::SetShowPulledObjectsInHierarchy(bool show) {
  State().showPulledObjectsInHierarchy = show;
}
std::int32_t ObjectPool::CurrentObjectsCount() { return State().currentObjectsCount; }

GameObject* ObjectPool::SceneObjectOf(const Object* object, bool fromParent) {
  // A null argument fails both casts, so it gives null without a test of its own.
  const GameObject* result = dynamic_cast<const GameObject*>(object);
  if (!result) {
    const auto* component = dynamic_cast<const Component*>(object);
    if (!component || !component->HasOwner()) return nullptr;
    result = &component->gameObject();
  }
  if (fromParent) {
    while (result->Parent()) result = result->Parent();
  }
  return const_cast<GameObject*>(result);
}

GameObject* ObjectPool::PopTemplatePool(std::uint32_t key) {
  auto& pools = State().pushedObjects;
  auto it = pools.find(key);
  if (it == pools.end()) return nullptr;
  GameObject* object = PopLive(it->second);
  // Drops the emptied stack, also when it held nothing but destroyed objects; the iterator is
  // invalid from here on.
  if (it->second.Empty()) pools.erase(it);
  if (object) {
    object->SetFlags(HideFlags::None);
    object->SetActive(true);
  }
  return object;
}

GameObject* ObjectPool::PopTypePool(std::type_index type) {
  auto& pools = State().pushedObjectsType;
  auto it = pools.find(type);
  if (it == pools.end()) return nullptr;
  GameObject* object = PopLive(it->second);
  if (it->second.Empty()) pools.erase(it);
  if (object) {
    object->SetActive(true);
    object->SetFlags(HideFlags::None);
  }
  return object;
}

void ObjectPool::FinishPull(const GameObject& root, const GameObject& result, bool fromPool) {
  PoolState& state = State();
  if (fromPool) --state.currentObjectsCount;
  if (state.isLoggingEnabled) {
    LogMessage((fromPool ? "Object Pulled. Object Name = " : "Object Created. Object Name = ") +
               result.Name());
  }
  // An object that came from a type pool is recorded here as well, so its next push goes to a
  // template pool. Pulls from a source that is not a prefab add no record.
  if (GameObjectUtils::IsPrefab(root)) {
    const GameObject* resultRoot = SceneObjectOf(&result, true);
    // The root of the result is recorded, because the source may be a component deep inside the
    // template.
    state.pulledObjects.Add(root.InstanceId(), EntryId(*resultRoot));
  }
}

void ObjectPool::AddPushedObjectToDict(std::uint32_t key, GameObject& object, bool unsafePush) {
  PoolState& state = State();
  const std::uint32_t id = EntryId(object);
  auto it = state.pushedObjects.find(key);
  // Only this template's stack is searched, and a missing stack cannot hold a duplicate.
  if (it != state.pushedObjects.end() && !unsafePush && it->second.Contains(id)) {
    LogMessage("Object you try to push is already in pool. " + NameAndId(object),
               LogLevel::Warning);
    return;
  }
  if (state.isLoggingEnabled) LogMessage("Object Pushed. " + NameAndId(object));
  // Creates the stack on the first push for a key, and again after a pull has emptied and erased
  // it.
  state.pushedObjects[key].Push(id, object);
  ++state.currentObjectsCount;
}

void ObjectPool::PushInternal(Object* pushedObject, std::type_index type) {
  PoolState& state = State();
  GameObject* object = SceneObjectOf(pushedObject, false);
  if (!object) {
    LogMessage("Object you try to push is null.", LogLevel::Error);
    return;
  }
  if (GameObjectUtils::IsPrefab(*object)) {
    LogMessage("Object you try to push is a prefab. (" + object->Name() + ")", LogLevel::Error);
    return;
  }
  // With a limit of 2 and 2 objects pooled, the third push ends here, before the object is retired
  // or filed.
  if (state.currentObjectsCount >= state.maxObjectsCount) {
    LogMessage("Pool is full. Destroying Object.");
    Destroy(pushedObject);
    return;
  }
  Retire(*object);

  const std::uint32_t id = EntryId(*object);
  // The record outranks the type: a recorded object returns to its template's pool whatever T it
  // is pushed as.
  if (std::optional<std::uint32_t> key = state.pulledObjects.LastKeyOf(id)) {
    AddPushedObjectToDict(*key, *object, false);
    return;
  }

  auto it = state.pushedObjectsType.find(type);
  // The first object of a type opens a new stack, which cannot contain a duplicate yet.
  if (it == state.pushedObjectsType.end()) {
    state.pushedObjectsType[type].Push(id, *object);
    ++state.currentObjectsCount;
    return;
  }
  if (it->second.Contains(id)) {
    LogMessage("Object you try to push is already in pool. " + NameAndId(*object),
               LogLevel::Warning);
    return;
  }
  if (state.isLoggingEnabled) LogMessage("Object Pushed. " + NameAndId(*object));
  it->second.Push(id, *object);
  ++state.currentObjectsCount;
}

// The caller's key is used even if the record names another template, and no record is written, so
// a later checked push still goes by the old record. The entry counts towards the total like any
// other.
void ObjectPool::PushUnsafeInternal(Object* pushedObject, std::uint32_t key) {
  GameObject* object = SceneObjectOf(pushedObject, false);
  if (!object) {
    LogMessage("Object you try to push is null.", LogLevel::Error);
    return;
  }
  Retire(*object);
  AddPushedObjectToDict(key, *object, true);
}

void ObjectPool::LogMessage(std::string_view message, LogLevel level) {
  std::string line = "Object Pool: ";
  line += message;
  Log::Write(level, line);
}

}  // namespace tuft::Utilities
