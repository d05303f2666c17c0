#include "engine/core/Object.h"

#include <cassert>

namespace tuft {
namespace {

struct Registry {
  std::unordered_map<std::uint32_t, Object*> live;
  std::uint32_t nextId = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() { Register(); }
Object::Object(std::string name) : name_(std::move(name)) { Register(); }
Object::Object(const Object& other) : name_(other.name_) { Register(); }

Object::~Object() { TheRegistry().live.erase(instanceId_); }

void Object::Register() {
  Registry& registry = TheRegistry();
  // Ids wrap after four billion objects; skip 0 and any id still in use.
  do {
    instanceId_ = registry.nextId++;
  } while (instanceId_ == 0 || registry.live.count(instanceId_) != 0);
  registry.live.emplace(instanceId_, this);
}

Object* Object::FindById(std::uint32_t id) {
  auto& live = TheRegistry().live;
  auto it = live.find(id);
  return it == live.end() ? nullptr : it->second;
}

std::size_t Object::LiveCount() { return TheRegistry().live.size(); }

}  // namespace tuft
