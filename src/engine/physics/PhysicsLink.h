#pragma once
// A component's registration with its physics world. A copy starts unregistered, so a clone made
// by Instantiate registers itself when it is enabled.
#include <cstdint>

namespace tuft {

class PhysicsWorld;

struct PhysicsLink {
  PhysicsWorld* world = nullptr;
  std::uint32_t slot = 0;

  PhysicsLink() = default;
  PhysicsLink(const PhysicsLink&) {}
  PhysicsLink& operator=(const PhysicsLink&) { return *this; }
  bool Linked() const { return world != nullptr; }
  void Reset() { world = nullptr, slot = 0; }
};

}  // namespace tuft
