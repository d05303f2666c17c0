/*
 * Looks up component types by registered name and derives each type's default field values by
 * writing a freshly made instance to JSON.
 */
#include "engine/core/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace tuft {

// Defined here because destroying the cached values needs the full json type, which the header
// only forward-declares.
ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;
ComponentRegistry::ComponentRegistry(ComponentRegistry&&) noexcept = default;
ComponentRegistry& ComponentRegistry::operator=(ComponentRegistry&&) noexcept = default;

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const {
  const auto found = entries_.find(typeName);
  return found == entries_.end() ? nullptr : &found->second;
}

std::vector<std::string_view> ComponentRegistry::TypeNames() const {
  std::vector<std::string_view> names;
  names.reserve(entries_.size());
  for (const auto& [name, unused] : entries_) names.push_back(name);
  return names;
}

const nlohmann::json& ComponentRegistry::Defaults(std::string_view typeName) const {
  static const nlohmann::json kNone = nlohmann::json::object();
  const Entry* entry = Find(typeName);
  if (!entry) return kNone;
  auto cached = defaults_.find(typeName);
  if (cached == defaults_.end()) {
    auto values = std::make_unique<nlohmann::json>(nlohmann::json::object());
    const std::unique_ptr<Component> standard = entry->make();
    // A detached instance has no scene to name objects in, so object references are written as
    // null.
    const FieldWriter writer([](const GameObject&, nlohmann::json& out) { out = nullptr; });
    for (const FieldInfo& field : entry->fields->Fields()) {
      field.write(*standard, (*values)[field.name], writer);
    }
    // Each value has its own allocation, so references returned earlier survive later insertions.
    cached = defaults_.emplace(std::string(typeName), std::move(values)).first;
  }
  return *cached->second;
}

}  // namespace tuft
