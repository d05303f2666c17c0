#pragma once
// Random choice from a list with the engine's shared generator.
#include <cassert>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace tuft {

class ListUtils {
 public:
  // One element, every index equally likely. The list must not be empty: an empty one is logged
  // as an error and gives a default-constructed element.
  template <class List>
  static auto Random(const List& list) -> typename List::value_type {
    if (list.empty()) {
      Log::Error("ListUtils.Random: the list is empty; pass a list with at least one element.");
      return typename List::value_type{};
    }
    int index = ::tuft::Random::Shared().Range(0, static_cast<int>(list.size()));
    return list[static_cast<typename List::size_type>(index)];
  }
};

}  // namespace tuft
