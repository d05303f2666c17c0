/*
 * Push and Pop change the entry vector and the per-id counts together; an id filed twice stays
 * contained until both entries are popped.
 */
#include "utilities/PoolStack.h"

#include <cassert>

namespace tuft::Utilities {

void PoolStack::Push(std::uint32_t id, GameObject& object) {
  entries_.push_back(Entry{id, Ref<GameObject>(&object)});
  ++counts_[id];
}

PoolStack::Entry PoolStack::Pop() {
  assert(!entries_.empty());
  Entry top = std::move(entries_.back());
  entries_.pop_back();
  auto it = counts_.find(top.id);
  if (it != counts_.end() && --it->second == 0) counts_.erase(it);
  return top;
}

}  // namespace tuft::Utilities
