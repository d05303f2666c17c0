#pragma once
// Identity of every engine object: a 32-bit instance id, unique among live objects and never 0.
// Game code holds Ref<T> handles, which read as null once the object has been destroyed.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace tuft {

class Object {
 public:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: a fresh id, the same name. Used when templates are cloned.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint32_t InstanceId() const { return instanceId_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The live object with that id, or nullptr.
  static Object* FindById(std::uint32_t id);
  static std::size_t LiveCount();
  // Whether the live object in `slot` of the slot table has `id`: the check behind every Ref, a
  // read of one packed array instead of a hash lookup.
  static bool IsLiveAt(std::uint32_t slot, std::uint32_t id) {
    return slot < slotCount_ && slotIds_[slot] == id;
  }
  std::uint32_t LiveSlot() const { return liveSlot_; }

 private:
  void Register();

  std::uint32_t instanceId_ = 0;
  // Index in the slot table; a slot is handed on once its object is gone, with the new id.
  std::uint32_t liveSlot_ = 0;
  std::string name_;

  // The id of the live object in each slot (0 for a free slot). The buffer is never freed, so
  // Refs stay safe to read while static objects go away at exit.
  static inline std::uint32_t* slotIds_ = nullptr;
  static inline std::uint32_t slotCount_ = 0;
};

// A checked handle: Get() is null once the object is destroyed, even if its memory is reused.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object)
      : pointer_(object),
        id_(object ? object->InstanceId() : 0),
        slot_(object ? object->LiveSlot() : 0) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    if (!pointer_) return nullptr;
    return Object::IsLiveAt(slot_, id_) ? pointer_ : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  std::uint32_t Id() const { return id_; }
  void Reset() { *this = Ref(); }

 private:
  T* pointer_ = nullptr;
  std::uint32_t id_ = 0;
  std::uint32_t slot_ = 0;
};

// Maps objects of a template tree to their clones while Instantiate remaps inner references.
class CloneMap {
 public:
  void Add(const Object* original, Object* clone) { map_[original] = clone; }
  // The clone of an object inside the cloned tree, or the object itself when it lies outside.
  template <class T>
  Ref<T> Map(const Ref<T>& ref) const {
    T* target = ref.Get();
    if (!target) return ref;
    auto it = map_.find(target);
    return it == map_.end() ? ref : Ref<T>(static_cast<T*>(it->second));
  }
  template <class T>
  T* Map(T* target) const {
    if (!target) return nullptr;
    auto it = map_.find(target);
    return it == map_.end() ? target : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace tuft
