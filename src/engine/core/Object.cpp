/*
 * Gives every Object a nonzero id unique among live objects, and a slot in a compact array that
 * holds that id while the object lives and 0 afterwards. Comparing a remembered id with its slot
 * therefore tells whether the object still exists, without a map lookup.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace tuft {
namespace {

struct Registry {
  std::unordered_map<std::uint32_t, Object*> live;
  std::vector<std::uint32_t> freeSlots;
  std::uint32_t nextId = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() { Register(); }
Object::Object(std::string name) : name_(std::move(name)) { Register(); }
// A copy shares only the name; it gets its own id and slot.
Object::Object(const Object& other) : name_(other.name_) { Register(); }

Object::~Object() {
  Registry& registry = TheRegistry();
  registry.live.erase(instanceId_);
  slotIds_[liveSlot_] = 0;
  registry.freeSlots.push_back(liveSlot_);
}

void Object::Register() {
  Registry& registry = TheRegistry();
  // Ids wrap after four billion objects; skip 0 and any id still in use.
  do {
    instanceId_ = registry.nextId++;
  } while (instanceId_ == 0 || registry.live.count(instanceId_) != 0);
  registry.live.emplace(instanceId_, this);
  if (registry.freeSlots.empty()) {
    static std::uint32_t capacity = 0;
    if (slotCount_ == capacity) {
      // Grows to 1024, then doubles. The array moves, so a pointer into it must not be kept across
      // the construction of an Object.
      const std::uint32_t grown = std::max<std::uint32_t>(1024, capacity * 2);
      auto* ids = new std::uint32_t[grown];
      std::copy(slotIds_, slotIds_ + slotCount_, ids);
      delete[] slotIds_;
      slotIds_ = ids;
      capacity = grown;
    }
    registry.freeSlots.push_back(slotCount_++);
  }
  liveSlot_ = registry.freeSlots.back();
  registry.freeSlots.pop_back();
  slotIds_[liveSlot_] = instanceId_;
}

// Null for 0 and for ids no longer live.
Object* Object::FindById(std::uint32_t id) {
  auto& live = TheRegistry().live;
  auto it = live.find(id);
  return it == live.end() ? nullptr : it->second;
}

std::size_t Object::LiveCount() { return TheRegistry().live.size(); }

}  // namespace tuft
