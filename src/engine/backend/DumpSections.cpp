/*
 * Keeps a list of named writers and, in Collect, runs each one to build a JSON object keyed by
 * section name. Add keeps names unique by dropping an earlier section of the same name first.
 */
#include "engine/backend/DumpSections.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace tuft {
namespace {

struct Section {
  DumpSections::Token token;
  std::string name;
  DumpSections::Writer writer;
};

std::vector<Section>& Sections() {
  static std::vector<Section> sections;
  return sections;
}

}  // namespace

DumpSections::Token DumpSections::Add(std::string name, Writer writer) {
  if (name == "prefs" || name == "log" || name.empty()) {
    Log::Error("[DumpSections - Add] The section name \"" + name +
               "\" is taken by the dump itself; choose another.");
    return 0;
  }
  // Starts at 1, which leaves 0 to mean a refused name.
  static Token next = 1;
  auto& sections = Sections();
  // The replaced section's token goes with it, so a late Remove by its former holder matches
  // nothing and leaves the new writer in place.
  sections.erase(std::remove_if(sections.begin(), sections.end(),
                                [&](const Section& s) { return s.name == name; }),
                 sections.end());
  const Token token = next++;
  sections.push_back(Section{token, std::move(name), std::move(writer)});
  return token;
}

void DumpSections::Remove(Token token) {
  auto& sections = Sections();
  sections.erase(std::remove_if(sections.begin(), sections.end(),
                                [token](const Section& s) { return s.token == token; }),
                 sections.end());
}

bool DumpSections::Has(std::string_view name) {
  const auto& sections = Sections();
  return std::any_of(sections.begin(), sections.end(),
                     [name](const Section& s) { return s.name == name; });
}

nlohmann::json DumpSections::Collect() {
  nlohmann::json result = nlohmann::json::object();
  // A writer may add or remove sections: walk a snapshot.
  const std::vector<Section> snapshot = Sections();
  // The JSON object sorts its keys, so the order of adding does not show in the result. A section
  // removed during the walk is still written this time.
  for (const Section& section : snapshot) result[section.name] = section.writer();
  return result;
}

}  // namespace tuft
