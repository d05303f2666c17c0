#pragma once
// The component types a scene file may name, by registered type name (the class name). The app
// registers every type once at start; the loader adds components by name and reads their fields
// through the type's declared list.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tuft {

class FieldTable;

class ComponentRegistry {
 public:
  struct Entry {
    const FieldTable* fields = nullptr;
    std::function<Component*(GameObject&)> add;            // a new component on the object
    std::function<std::unique_ptr<Component>()> make;      // a detached default, for defaults
  };

  ComponentRegistry();
  ~ComponentRegistry();
  ComponentRegistry(ComponentRegistry&&) noexcept;
  ComponentRegistry& operator=(ComponentRegistry&&) noexcept;

  template <class T>
  void Register() {
    entries_[std::string(T::kTypeName)] = {
        &T::StaticFields(), [](GameObject& object) -> Component* { return object.AddComponent<T>(); },
        [] { return std::make_unique<T>(); }};
  }

  // Nullptr for an unknown name.
  const Entry* Find(std::string_view typeName) const;
  // The registered names, sorted, for messages.
  std::vector<std::string_view> TypeNames() const;
  // The default value of every field of a type, as written, for writers that leave defaults out.
  const nlohmann::json& Defaults(std::string_view typeName) const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
  mutable std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> defaults_;
};

}  // namespace tuft
