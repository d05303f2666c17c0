#pragma once
// Reading and writing one declared field's value as JSON. A read never throws: a value of the
// wrong type or out of range adds one problem (at the reader's JSON path) and leaves the field as
// it was, so that every problem of a file is found in one pass. References are not resolved
// during the read: the reader keeps them, and the loader resolves them once the whole tree stands,
// so the order of objects in a file never matters.
//
// The JSON forms: bool, numbers, texts as they are; Color "#RRGGBB" or "#RRGGBBAA"; Vector2 and
// Vector3 arrays of 2 or 3 numbers; enums by member name; a reference a scene path ("Hud/Money",
// from a root of the file's tree), {"template": "Name"} for a template, or null for none.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"

namespace tuft {

class GameObject;
class Object;

class FieldReader {
 public:
  // Sets the reference from the object the path names; false with `problem` set when that object
  // does not have what the reference needs.
  using Assign = std::function<bool(GameObject& object, std::string& problem)>;

  struct Pending {
    std::string jsonPath;
    std::string target;  // a scene path, or a template's name
    bool isTemplate = false;
    Assign assign;
  };

  // Keeps one JSON path segment for its lifetime.
  class Scope {
   public:
    Scope(FieldReader& reader, std::string segment);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FieldReader& reader_;
    std::size_t size_;
  };

  // "$" plus the segments in force: "$.objects[2].components[0].speed".
  const std::string& Path() const { return path_; }
  Scope Key(std::string_view key) { return Scope(*this, "." + std::string(key)); }
  Scope Index(std::size_t index) { return Scope(*this, "[" + std::to_string(index) + "]"); }

  // A problem with the value at the current path ("expected a number, found the text \"x\"").
  void Error(std::string problem);
  // A problem at a path given outright (the second pass, after the scopes are gone).
  void ErrorAt(const std::string& jsonPath, std::string problem);
  const std::vector<std::pair<std::string, std::string>>& Errors() const { return errors_; }
  bool Failed() const { return !errors_.empty(); }

  // Texts may be given as {"term": "Key", "default": "Text"}: the translator (the app's
  // localisation) turns them into the text of the current language as they are read.
  using Translator =
      std::function<std::string(const std::string& term, const std::string& fallback)>;
  void SetTranslator(Translator translator) { translator_ = std::move(translator); }
  std::string Translate(const std::string& term, const std::string& fallback) const {
    return translator_ ? translator_(term, fallback) : fallback;
  }

  // The data folder that pictures named in the file are read from; empty: none can be read.
  void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
  const std::filesystem::path& DataFolder() const { return dataFolder_; }

  // A reference value to resolve later: a scene path, {"template": name} or null (clears).
  void DeferReference(const nlohmann::json& value, Assign assign);
  std::vector<Pending> TakePending() { return std::move(pending_); }

 private:
  std::string path_ = "$";
  std::vector<std::pair<std::string, std::string>> errors_;  // JSON path, problem
  std::vector<Pending> pending_;
  Translator translator_;
  std::filesystem::path dataFolder_;
};

class FieldWriter {
 public:
  // How a referenced object is written: its path, {"template": name}, or null when it has none
  // that this file could name.
  using Namer = std::function<void(const GameObject& object, nlohmann::json& out)>;
  explicit FieldWriter(Namer namer) : namer_(std::move(namer)) {}
  void Reference(const GameObject* object, nlohmann::json& out) const;

 private:
  Namer namer_;
};

// One member name and its value, for enumerations.
template <class E>
using EnumNames = std::vector<std::pair<std::string_view, E>>;

namespace FieldCodec {

// "the text \"x\"", "the number 3", "true", "an array", "an object" or "null", for messages.
std::string Describe(const nlohmann::json& value);

void Write(bool value, nlohmann::json& out);
void Write(std::int32_t value, nlohmann::json& out);
void Write(std::uint32_t value, nlohmann::json& out);
void Write(std::int64_t value, nlohmann::json& out);
void Write(float value, nlohmann::json& out);
void Write(double value, nlohmann::json& out);
void Write(const std::string& value, nlohmann::json& out);
void Write(Color value, nlohmann::json& out);
void Write(Vector2 value, nlohmann::json& out);
void Write(Vector3 value, nlohmann::json& out);
// A curve as an array of {"time", "value", "inTangent", "outTangent"} keys.
void Write(const AnimationCurve& value, nlohmann::json& out);
void WriteName(std::string_view name, nlohmann::json& out);
void WriteNull(nlohmann::json& out);

// Each returns false (with a problem reported) and leaves `value` alone when the JSON does not fit.
bool Read(const nlohmann::json& in, bool& value, FieldReader& reader);
bool Read(const nlohmann::json& in, std::int32_t& value, FieldReader& reader);
bool Read(const nlohmann::json& in, std::uint32_t& value, FieldReader& reader);
bool Read(const nlohmann::json& in, std::int64_t& value, FieldReader& reader);
bool Read(const nlohmann::json& in, float& value, FieldReader& reader);
bool Read(const nlohmann::json& in, double& value, FieldReader& reader);
bool Read(const nlohmann::json& in, std::string& value, FieldReader& reader);
bool Read(const nlohmann::json& in, Color& value, FieldReader& reader);
bool Read(const nlohmann::json& in, Vector2& value, FieldReader& reader);
bool Read(const nlohmann::json& in, Vector3& value, FieldReader& reader);
bool Read(const nlohmann::json& in, AnimationCurve& value, FieldReader& reader);
// A member name among `names`; `index` is its place in the list.
bool ReadName(const nlohmann::json& in, const std::vector<std::string_view>& names,
              std::size_t& index, FieldReader& reader);
// Reports "out of range" unless min <= value <= max.
bool CheckRange(double value, double min, double max, FieldReader& reader);

// Arrays: the size, then each element in its own path scope.
bool ReadArray(const nlohmann::json& in, std::size_t& size, FieldReader& reader);
const nlohmann::json& Element(const nlohmann::json& in, std::size_t index);
void MakeArray(nlohmann::json& out);
nlohmann::json& Append(nlohmann::json& out);

}  // namespace FieldCodec
}  // namespace tuft
