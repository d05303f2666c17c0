#include "engine/backend/ClickTargets.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tuft {
namespace {

struct Entry {
  ClickTargets::Token token;
  ClickTargets::Locator locator;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

ClickTargets::Token ClickTargets::Add(Locator locator) {
  static Token next = 1;
  Entries().push_back(Entry{next, std::move(locator)});
  return next++;
}

void ClickTargets::Remove(Token token) {
  auto& entries = Entries();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [token](const Entry& e) { return e.token == token; }),
                entries.end());
}

std::optional<Vector2> ClickTargets::Locate(const GameObject& object) {
  const std::vector<Entry> snapshot = Entries();
  for (const Entry& entry : snapshot) {
    if (auto point = entry.locator(object)) return point;
  }
  return std::nullopt;
}

}  // namespace tuft
