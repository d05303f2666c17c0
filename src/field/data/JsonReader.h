#pragma once
// Reading the field's designer data with checks, on top of JsonData: every getter names the JSON
// path of what it reads, and a value of the wrong type, out of range or missing stops the read
// with a JsonReadError that the loader turns into one line: "<file>: <path> <problem>".
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/JsonData.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace tuft::FieldData {

using JsonReadError = JsonDataError;

// Limits of a number: [min, max], or (min, max] when minExclusive.
struct NumberRange {
  double min;
  double max;
  bool minExclusive = false;
};

class JsonReader {
 public:
  using json = nlohmann::json;

  // The parsed file; a missing file or invalid JSON is a JsonReadError with an empty path.
  static json ParseFile(const std::filesystem::path& file) { return JsonData::ParseFile(file); }

  // The object at `path`, which may hold only the named fields.
  static void ExpectObject(const json& value, const std::string& path,
                           std::initializer_list<const char*> fields) {
    JsonData::ExpectObject(value, path, fields);
  }
  static const json& Field(const json& object, const std::string& path, const char* name) {
    return JsonData::Field(object, path, name);
  }
  // An array of `minSize` entries or more (and `maxSize` or fewer).
  static const json& Array(const json& object, const std::string& path, const char* name,
                           std::size_t minSize, std::size_t maxSize = SIZE_MAX);

  static double Number(const json& object, const std::string& path, const char* name,
                       NumberRange range);
  static float Float(const json& object, const std::string& path, const char* name,
                     NumberRange range);
  static std::int32_t Integer(const json& object, const std::string& path, const char* name,
                              std::int32_t min, std::int32_t max);
  static bool Bool(const json& object, const std::string& path, const char* name) {
    return JsonData::Boolean(object, path, name);
  }
  static std::string Text(const json& object, const std::string& path, const char* name) {
    return JsonData::Text(object, path, name);
  }
  // "#RRGGBB" or "#RRGGBBAA".
  static Color Colour(const json& object, const std::string& path, const char* name) {
    return JsonData::Colour(object, path, name);
  }
  // {"x": .., "y": ..} and {"x": .., "y": .., "z": ..}, every part in `range`.
  static Vector2 Vector2Field(const json& object, const std::string& path, const char* name,
                              NumberRange range);
  static Vector3 Vector3Field(const json& object, const std::string& path, const char* name,
                              NumberRange range);
  // An array of keys as AnimationCurve::FromJson reads them.
  static AnimationCurve Curve(const json& object, const std::string& path, const char* name);
  // An array of layer names, each a named layer of the project.
  static LayerMask LayerNames(const json& object, const std::string& path, const char* name);

  static std::string Describe(const json& value) { return JsonData::Describe(value); }
  static std::string Join(const std::string& path, const char* name) { return path + "." + name; }
  static std::string Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
  }
};

}  // namespace tuft::FieldData
