#pragma once
// The designer fields and references of a component type, declared once in the component's
// source file; that one list drives cloning (every reference is remapped into the clone), reading
// and writing scene files, and validation messages. Nothing the list can derive is written by hand.
//
//   TUFT_FIELDS(Saw, Component) {
//     fields.Field("rb", &Saw::rb);
//     fields.Field("speed", &Saw::speed).Unit("world units per second").Min(0);
//     fields.Enum("type", &Saw::type, UpgradeTypeNames());
//   }
//
// The second argument is the base whose fields come first (Component for none). The default of a
// field is the member's initial value in a default-constructed component.
#include <cassert>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldIo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tuft {

struct FieldInfo {
  std::string name;
  std::string unit;  // "seconds of game time"; empty where it goes without saying
  std::optional<double> min, max;
  bool reference = false;  // holds references to scene objects (remapped by clones)
  // The reads and writes, on a component of the declaring type.
  std::function<void(const Component&, nlohmann::json&, const FieldWriter&)> write;
  std::function<void(const FieldInfo&, Component&, const nlohmann::json&, FieldReader&)> read;
  std::function<void(Component&, const CloneMap&)> remap;  // set for reference fields only
};

class FieldTable {
 public:
  FieldTable() = default;
  explicit FieldTable(std::string typeName) : typeName_(std::move(typeName)) {}

  const std::string& TypeName() const { return typeName_; }
  const std::vector<FieldInfo>& Fields() const { return fields_; }
  const FieldInfo* Find(std::string_view name) const;
  bool HasReferences() const { return !references_.empty(); }

  // Points every reference of `component` that lies inside a cloned tree at its clone.
  void Remap(Component& component, const CloneMap& map) const {
    for (std::size_t index : references_) fields_[index].remap(component, map);
  }

  template <class T, class Base>
  static FieldTable Build(std::string_view typeName);
  // A table without fields, kept for the run under that name.
  static const FieldTable& Empty(std::string_view typeName);

  // Used by FieldBuilder while the table is declared.
  FieldInfo& Add(FieldInfo info);

 private:
  std::string typeName_;
  std::vector<FieldInfo> fields_;
  std::vector<std::size_t> references_;
};

namespace fields_detail {

template <class M>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
  using Target = T;
};
template <class M>
struct VectorTraits : std::false_type {};
template <class E, class A>
struct VectorTraits<std::vector<E, A>> : std::true_type {
  using Element = E;
};

template <class M>
constexpr bool HoldsReferences() {
  if constexpr (RefTraits<M>::value)
    return true;
  else if constexpr (requires(M& value, const CloneMap& map) { RemapField(value, map); })
    return true;
  else if constexpr (VectorTraits<M>::value)
    return HoldsReferences<typename VectorTraits<M>::Element>();
  else
    return false;
}

// The registered name of a reference's target type, for messages.
template <class T>
std::string TargetName() {
  if constexpr (std::is_same_v<T, GameObject>)
    return "GameObject";
  else if constexpr (requires { T::kTypeName; })
    return std::string(T::kTypeName);
  else
    return "component of the referenced type";
}

template <class T>
T* FindOn(GameObject& object) {
  if constexpr (std::is_same_v<T, GameObject>)
    return &object;
  else if constexpr (std::is_same_v<T, Transform>)
    return &object.transform();
  else
    return object.GetComponent<T>();
}

template <class T>
const GameObject* OwnerOf(const T* target) {
  if (!target) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>)
    return target;
  else
    return target->HasOwner() ? &target->gameObject() : nullptr;
}

template <class M>
void WriteValue(const M& value, nlohmann::json& out, const FieldWriter& writer) {
  if constexpr (RefTraits<M>::value) {
    writer.Reference(OwnerOf(value.Get()), out);
  } else if constexpr (VectorTraits<M>::value) {
    FieldCodec::MakeArray(out);
    for (const auto& element : value) WriteValue(element, FieldCodec::Append(out), writer);
  } else if constexpr (requires { M::kOwnFieldForm; }) {
    // A type that converts to a number (a layer mask) but is written in a form of its own.
    WriteField(value, out);
  } else if constexpr (requires { FieldCodec::Write(value, out); }) {
    FieldCodec::Write(value, out);
  } else if constexpr (requires { WriteField(value, out, writer); }) {
    // A record of a higher layer that holds references names them through the writer.
    WriteField(value, out, writer);
  } else {
    // A value type of a higher layer brings its own WriteField, found by argument lookup.
    WriteField(value, out);
  }
}

template <class M>
bool ReadValue(const nlohmann::json& in, M& value, FieldReader& reader) {
  if constexpr (RefTraits<M>::value) {
    using T = typename RefTraits<M>::Target;
    value = nullptr;
    // The component is heap-owned and the field stays where it is until the second pass.
    reader.DeferReference(in, [&value](GameObject& object, std::string& problem) {
      T* found = FindOn<T>(object);
      if (!found) {
        problem = "'" + object.Path() + "' has no " + TargetName<T>();
        return false;
      }
      value = found;
      return true;
    });
    return true;
  } else if constexpr (VectorTraits<M>::value) {
    std::size_t size = 0;
    if (!FieldCodec::ReadArray(in, size, reader)) return false;
    value.assign(size, typename VectorTraits<M>::Element{});
    bool ok = true;
    for (std::size_t i = 0; i < size; ++i) {
      auto scope = reader.Index(i);
      ok = ReadValue(FieldCodec::Element(in, i), value[i], reader) && ok;
    }
    return ok;
  } else if constexpr (requires { FieldCodec::Read(in, value, reader); }) {
    return FieldCodec::Read(in, value, reader);
  } else {
    return ReadField(in, value, reader);
  }
}

template <class M>
void RemapValue(M& value, const CloneMap& map) {
  if constexpr (RefTraits<M>::value) {
    value = map.Map(value);
  } else if constexpr (requires { RemapField(value, map); }) {
    RemapField(value, map);
  } else if constexpr (VectorTraits<M>::value) {
    for (auto& element : value) RemapValue(element, map);
  }
}

template <class V>
bool CheckRange(const FieldInfo& info, const V& value, FieldReader& reader) {
  if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
    return FieldCodec::CheckRange(static_cast<double>(value), info.min.value_or(-HUGE_VAL),
                                  info.max.value_or(HUGE_VAL), reader);
  }
  return true;
}

template <class E>
std::vector<std::string_view> NamesOf(const EnumNames<E>& names) {
  std::vector<std::string_view> out;
  out.reserve(names.size());
  for (const auto& entry : names) out.push_back(entry.first);
  return out;
}

}  // namespace fields_detail

// Declares the fields of T; handed to T::DeclareFields by FieldTable::Build.
template <class T>
class FieldBuilder {
 public:
  // Chains the unit and range of the field just declared.
  class Options {
   public:
    explicit Options(FieldInfo& info) : info_(info) {}
    Options& Unit(std::string unit) {
      info_.unit = std::move(unit);
      return *this;
    }
    Options& Min(double min) {
      info_.min = min;
      return *this;
    }
    Options& Range(double min, double max) {
      info_.min = min;
      info_.max = max;
      return *this;
    }

   private:
    FieldInfo& info_;
  };

  explicit FieldBuilder(FieldTable& table) : table_(table) {}

  // A member of T (or of a base of T) of a codec's type, a Ref<...> or a vector of them.
  template <class M, class C>
  Options Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    using namespace fields_detail;
    FieldInfo info;
    info.name = std::move(name);
    info.write = [member](const Component& c, nlohmann::json& out, const FieldWriter& writer) {
      WriteValue(static_cast<const T&>(c).*member, out, writer);
    };
    info.read = [member](const FieldInfo& self, Component& c, const nlohmann::json& in,
                         FieldReader& reader) {
      M& value = static_cast<T&>(c).*member;
      if constexpr (std::is_arithmetic_v<M>) {
        M read = value;
        if (ReadValue(in, read, reader) && CheckRange(self, read, reader)) value = read;
      } else {
        ReadValue(in, value, reader);
      }
    };
    if constexpr (HoldsReferences<M>()) {
      info.reference = true;
      info.remap = [member](Component& c, const CloneMap& map) {
        RemapValue(static_cast<T&>(c).*member, map);
      };
    }
    return Options(table_.Add(std::move(info)));
  }

  // An enumeration member, written and read by member name.
  template <class E, class C>
  Options Enum(std::string name, E C::*member, const EnumNames<E>& names) {
    static_assert(std::is_base_of_v<C, T> && std::is_enum_v<E>);
    FieldInfo info;
    info.name = std::move(name);
    info.write = [member, names](const Component& c, nlohmann::json& out, const FieldWriter&) {
      const E value = static_cast<const T&>(c).*member;
      for (const auto& entry : names) {
        if (entry.second == value) return FieldCodec::WriteName(entry.first, out);
      }
      FieldCodec::WriteNull(out);
    };
    info.read = [member, names](const FieldInfo&, Component& c, const nlohmann::json& in,
                                FieldReader& reader) {
      std::size_t index = 0;
      if (FieldCodec::ReadName(in, fields_detail::NamesOf(names), index, reader)) {
        static_cast<T&>(c).*member = names[index].second;
      }
    };
    return Options(table_.Add(std::move(info)));
  }

  // A value behind a getter and a setter (engine components keep their state private).
  template <class G, class S>
  Options Property(std::string name, G getter, S setter) {
    using namespace fields_detail;
    using V = std::remove_cvref_t<decltype((std::declval<const T&>().*getter)())>;
    static_assert(!HoldsReferences<V>(), "references are fields, so clones can remap them");
    FieldInfo info;
    info.name = std::move(name);
    info.write = [getter](const Component& c, nlohmann::json& out, const FieldWriter& writer) {
      WriteValue<V>((static_cast<const T&>(c).*getter)(), out, writer);
    };
    info.read = [getter, setter](const FieldInfo& self, Component& c, const nlohmann::json& in,
                                 FieldReader& reader) {
      T& typed = static_cast<T&>(c);
      V value = (typed.*getter)();
      if (ReadValue(in, value, reader) && CheckRange(self, value, reader)) (typed.*setter)(value);
    };
    return Options(table_.Add(std::move(info)));
  }

  // An enumeration behind a getter and a setter.
  template <class G, class S, class E>
  Options EnumProperty(std::string name, G getter, S setter, const EnumNames<E>& names) {
    FieldInfo info;
    info.name = std::move(name);
    info.write = [getter, names](const Component& c, nlohmann::json& out, const FieldWriter&) {
      const E value = (static_cast<const T&>(c).*getter)();
      for (const auto& entry : names) {
        if (entry.second == value) return FieldCodec::WriteName(entry.first, out);
      }
      FieldCodec::WriteNull(out);
    };
    info.read = [setter, names](const FieldInfo&, Component& c, const nlohmann::json& in,
                                FieldReader& reader) {
      std::size_t index = 0;
      if (FieldCodec::ReadName(in, fields_detail::NamesOf(names), index, reader)) {
        (static_cast<T&>(c).*setter)(names[index].second);
      }
    };
    return Options(table_.Add(std::move(info)));
  }

 private:
  FieldTable& table_;
};

template <class T, class Base>
FieldTable FieldTable::Build(std::string_view typeName) {
  static_assert(std::is_base_of_v<Component, Base> && std::is_base_of_v<Base, T>);
  FieldTable table{std::string(typeName)};
  // A base without a list of its own (an interface such as AdAdapter) adds nothing.
  if constexpr (requires { Base::StaticFields(); }) {
    for (const FieldInfo& inherited : Base::StaticFields().Fields()) table.Add(inherited);
  }
  FieldBuilder<T> builder(table);
  T::DeclareFields(builder);
  return table;
}

// The definition of a component's field list; the body that follows declares the fields through
// `fields`.
#define TUFT_FIELDS(Type, Base)                                 \
  const ::tuft::FieldTable& Type::StaticFields() {              \
    static const ::tuft::FieldTable table =                     \
        ::tuft::FieldTable::Build<Type, Base>(Type::kTypeName); \
    return table;                                               \
  }                                                             \
  void Type::DeclareFields([[maybe_unused]] ::tuft::FieldBuilder<Type>& fields)

// The same, in a header (test components).
#define TUFT_FIELDS_INLINE(Type, Base)                          \
  inline const ::tuft::FieldTable& Type::StaticFields() {       \
    static const ::tuft::FieldTable table =                     \
        ::tuft::FieldTable::Build<Type, Base>(Type::kTypeName); \
    return table;                                               \
  }                                                             \
  inline void Type::DeclareFields([[maybe_unused]] ::tuft::FieldBuilder<Type>& fields)

}  // namespace tuft
