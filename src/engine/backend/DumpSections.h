#pragma once
// Named sections of the automation dump beside "prefs" and "log": a subsystem adds a writer
// (the game adds "game") and the dump calls every writer when it is written. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tuft {

class DumpSections {
 public:
  using Writer = std::function<nlohmann::json()>;
  using Token = int;  // never 0

  // A second writer for the same name replaces the first. "prefs" and "log" are the dump's own:
  // refused with an error line (0 returned).
  static Token Add(std::string name, Writer writer);
  static void Remove(Token token);
  static bool Has(std::string_view name);
  // Every section by name, in name order.
  static nlohmann::json Collect();
};

}  // namespace tuft
