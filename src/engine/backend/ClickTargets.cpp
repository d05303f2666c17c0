/*
 * Holds locators and revealers in one list, in the order added, each under a token from a shared
 * rising counter, so Remove can take either kind. Locate runs the revealers before it asks any
 * locator, because a revealer may move the object and so change the point.
 */
#include "engine/backend/ClickTargets.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tuft {
namespace {

// One of the two is set.
struct Entry {
  ClickTargets::Token token;
  ClickTargets::Locator locator;
  ClickTargets::Revealer revealer;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

ClickTargets::Token NextToken() {
  static ClickTargets::Token next = 1;
  return next++;
}

}  // namespace

ClickTargets::Token ClickTargets::Add(Locator locator) {
  const Token token = NextToken();
  Entries().push_back(Entry{token, std::move(locator), {}});
  return token;
}

ClickTargets::Token ClickTargets::AddRevealer(Revealer revealer) {
  const Token token = NextToken();
  Entries().push_back(Entry{token, {}, std::move(revealer)});
  return token;
}

void ClickTargets::Remove(Token token) {
  auto& entries = Entries();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [token](const Entry& e) { return e.token == token; }),
                entries.end());
}

std::optional<Vector2> ClickTargets::Locate(const GameObject& object) {
  // The callbacks run from a copy, so one that adds or removes entries does not upset the loops;
  // its change counts from the next call.
  const std::vector<Entry> snapshot = Entries();
  for (const Entry& entry : snapshot) {
    if (entry.revealer) entry.revealer(object);
  }
  for (const Entry& entry : snapshot) {
    if (!entry.locator) continue;
    if (auto point = entry.locator(object)) return point;
  }
  return std::nullopt;
}

}  // namespace tuft
