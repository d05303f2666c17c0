#pragma once
// The two kinds of entry the key-value store holds: 32-bit signed integers and texts.
#include <cstdint>
#include <string>
#include <variant>

namespace tuft {

using StoreValue = std::variant<std::int32_t, std::string>;

struct StoreEntry {
  std::string key;
  StoreValue value;

  friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

}  // namespace tuft
