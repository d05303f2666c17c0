#pragma once
// Names of object tags that the engine gives meaning to.
#include <string_view>

namespace tuft {

struct Tag {
  // The tag of an object that has none.
  static constexpr std::string_view Untagged = "Untagged";
};

}  // namespace tuft
