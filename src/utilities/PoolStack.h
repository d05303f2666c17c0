#pragma once
// One stack of pooled objects: last pushed, first pulled. Membership by entry identity (the id of
// the object's Transform) is kept beside the stack so that the duplicate check of a push does not
// walk the stack. The stack holds checked handles: an object that something else destroyed while
// it was pooled reads as null and is dropped when it reaches the top.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tuft::Utilities {

class PoolStack {
 public:
  struct Entry {
    std::uint32_t id = 0;
    Ref<GameObject> object;
  };

  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  bool Contains(std::uint32_t id) const { return counts_.count(id) != 0; }

  void Push(std::uint32_t id, GameObject& object);
  // The top entry, removed; the stack must not be empty.
  Entry Pop();

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::uint32_t, int> counts_;  // an unchecked push may file one id twice
};

}  // namespace tuft::Utilities
