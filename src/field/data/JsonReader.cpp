#include "field/data/JsonReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/physics/Layers.h"

namespace tuft::FieldData {
namespace {

std::string FormatNumber(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string DescribeRange(const NumberRange& range) {
  const bool unbounded = range.max == std::numeric_limits<double>::max();
  if (range.minExclusive) {
    return unbounded ? "a number greater than " + FormatNumber(range.min)
                     : "a number greater than " + FormatNumber(range.min) + " and at most " +
                           FormatNumber(range.max);
  }
  if (range.min == std::numeric_limits<double>::lowest() && unbounded) return "a number";
  return unbounded ? "a number of at least " + FormatNumber(range.min)
                   : "a number from " + FormatNumber(range.min) + " to " + FormatNumber(range.max);
}

bool InRange(double value, const NumberRange& range) {
  if (!std::isfinite(value)) return false;
  if (range.minExclusive ? !(value > range.min) : !(value >= range.min)) return false;
  return value <= range.max;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

JsonReader::json JsonReader::ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw JsonReadError{"", "cannot be read; is --data-dir the game's data folder?"};
  std::stringstream content;
  content << in.rdbuf();
  try {
    return json::parse(content.str());
  } catch (const json::parse_error& failure) {
    // nlohmann starts its messages with "[json.exception.parse_error.101] ".
    std::string text = failure.what();
    const auto end = text.find("] ");
    throw JsonReadError{"", "is not valid JSON: " +
                                 (end == std::string::npos ? text : text.substr(end + 2))};
  }
}

std::string JsonReader::Describe(const json& value) {
  if (value.is_string()) return "the text " + value.dump();
  if (value.is_boolean()) return value.dump();
  if (value.is_number()) return "the number " + value.dump();
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

void JsonReader::ExpectObject(const json& value, const std::string& path,
                              std::initializer_list<const char*> fields) {
  if (!value.is_object()) throw JsonReadError{path, "expected an object, found " + Describe(value)};
  for (const auto& [key, unused] : value.items()) {
    bool known = false;
    for (const char* field : fields) known = known || key == field;
    if (!known) throw JsonReadError{path + "." + key, "is not a known field"};
  }
}

const JsonReader::json& JsonReader::Field(const json& object, const std::string& path,
                                          const char* name) {
  auto found = object.find(name);
  if (found == object.end()) throw JsonReadError{Join(path, name), "is missing"};
  return *found;
}

const JsonReader::json& JsonReader::Array(const json& object, const std::string& path,
                                          const char* name, std::size_t minSize,
                                          std::size_t maxSize) {
  const json& value = Field(object, path, name);
  if (!value.is_array()) {
    throw JsonReadError{Join(path, name), "expected an array, found " + Describe(value)};
  }
  if (value.size() < minSize || value.size() > maxSize) {
    std::string expected = maxSize == SIZE_MAX
                               ? "at least " + std::to_string(minSize)
                               : (minSize == maxSize ? "exactly " + std::to_string(minSize)
                                                     : std::to_string(minSize) + " to " +
                                                           std::to_string(maxSize));
    throw JsonReadError{Join(path, name), "expected an array of " + expected + " entries, found " +
                                              std::to_string(value.size())};
  }
  return value;
}

double JsonReader::Number(const json& object, const std::string& path, const char* name,
                          NumberRange range) {
  const json& value = Field(object, path, name);
  if (!value.is_number() || !InRange(value.get<double>(), range)) {
    throw JsonReadError{Join(path, name),
                        "expected " + DescribeRange(range) + ", found " + Describe(value)};
  }
  return value.get<double>();
}

float JsonReader::Float(const json& object, const std::string& path, const char* name,
                        NumberRange range) {
  return static_cast<float>(Number(object, path, name, range));
}

std::int32_t JsonReader::Integer(const json& object, const std::string& path, const char* name,
                                 std::int32_t min, std::int32_t max) {
  const json& value = Field(object, path, name);
  const bool whole = value.is_number_integer() ||
                     (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>());
  if (!whole || value.get<double>() < min || value.get<double>() > max) {
    throw JsonReadError{Join(path, name), "expected a whole number from " + std::to_string(min) +
                                              " to " + std::to_string(max) + ", found " +
                                              Describe(value)};
  }
  return static_cast<std::int32_t>(value.get<double>());
}

bool JsonReader::Bool(const json& object, const std::string& path, const char* name) {
  const json& value = Field(object, path, name);
  if (!value.is_boolean()) {
    throw JsonReadError{Join(path, name), "expected true or false, found " + Describe(value)};
  }
  return value.get<bool>();
}

std::string JsonReader::Text(const json& object, const std::string& path, const char* name) {
  const json& value = Field(object, path, name);
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    throw JsonReadError{Join(path, name),
                        "expected a text that is not empty, found " + Describe(value)};
  }
  return value.get<std::string>();
}

Color JsonReader::Colour(const json& object, const std::string& path, const char* name) {
  const json& value = Field(object, path, name);
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  const JsonReadError wrong{Join(path, name),
                            "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found " +
                                Describe(value)};
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw wrong;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) throw wrong;
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

Vector2 JsonReader::Vector2Field(const json& object, const std::string& path, const char* name,
                                 NumberRange range) {
  const json& value = Field(object, path, name);
  const std::string at = Join(path, name);
  ExpectObject(value, at, {"x", "y"});
  return {Float(value, at, "x", range), Float(value, at, "y", range)};
}

Vector3 JsonReader::Vector3Field(const json& object, const std::string& path, const char* name,
                                 NumberRange range) {
  const json& value = Field(object, path, name);
  const std::string at = Join(path, name);
  ExpectObject(value, at, {"x", "y", "z"});
  return {Float(value, at, "x", range), Float(value, at, "y", range), Float(value, at, "z", range)};
}

AnimationCurve JsonReader::Curve(const json& object, const std::string& path, const char* name) {
  std::string error;
  std::optional<AnimationCurve> curve = AnimationCurve::FromJson(Field(object, path, name), error);
  if (!curve) {
    // FromJson names the place inside the array first ("[2].time: ..."), or starts with a word.
    const bool inside = !error.empty() && error.front() == '[';
    const auto colon = error.find(": ");
    if (inside && colon != std::string::npos) {
      throw JsonReadError{Join(path, name) + error.substr(0, colon), error.substr(colon + 2)};
    }
    throw JsonReadError{Join(path, name), error};
  }
  return *curve;
}

LayerMask JsonReader::LayerNames(const json& object, const std::string& path, const char* name) {
  const json& names = Array(object, path, name, 1);
  const std::string at = Join(path, name);
  LayerMask mask;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const json& entry = names[i];
    const int layer = entry.is_string() ? Layers::NameToLayer(entry.get<std::string>()) : -1;
    if (layer < 0) {
      throw JsonReadError{Index(at, i), "expected the name of a physics layer, found " +
                                            Describe(entry)};
    }
    mask = LayerMask(mask.value | LayerMask::Of(layer).value);
  }
  return mask;
}

}  // namespace tuft::FieldData
