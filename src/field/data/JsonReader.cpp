/*
 * Reads typed values out of parsed JSON and throws a JsonReadError carrying the path and the
 * problem as soon as one does not fit. Most getters fetch the value through Field, test its type
 * and limits, and only then convert it. The compound readers build on the simple ones and extend
 * the path as they descend, so an error points at the innermost part that is wrong.
 */
#include "field/data/JsonReader.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/physics/Layers.h"

namespace tuft::FieldData {
namespace {

// Default stream formatting keeps six significant digits and no trailing zeros, so 0.5 reads "0.5"
// where std::to_string would give "0.500000".
std::string FormatNumber(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The largest and lowest doubles serve as "no limit" and are left out of the wording: {0, max,
// exclusive} reads "a number greater than 0", {0, 1} reads "a number from 0 to 1".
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
  // Infinity is refused even by a range without an upper limit, since that limit is the largest
  // finite double.
  if (!std::isfinite(value)) return false;
  if (range.minExclusive ? !(value > range.min) : !(value >= range.min)) return false;
  return value <= range.max;
}

}  // namespace

const JsonReader::json& JsonReader::Array(const json& object, const std::string& path,
                                          const char* name, std::size_t minSize,
                                          std::size_t maxSize) {
  const json& value = Field(object, path, name);
  if (!value.is_array()) {
    throw JsonReadError{Join(path, name), "expected an array, found " + Describe(value)};
  }
  if (value.size() < minSize || value.size() > maxSize) {
    // SIZE_MAX means no upper limit. With limits 1 and SIZE_MAX the text is "at least 1", with 4
    // and 4 "exactly 4", with 1 and 4 "1 to 4".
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
  // The type test has to come first: get<double>() on a string would throw the JSON library's own
  // exception, without the path.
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
  // A number written with a fraction part of zero counts as whole, so 3.0 is accepted as 3 while
  // 3.5 is refused.
  const bool whole = value.is_number_integer() ||
                     (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>());
  // The limits are compared as doubles, before the cast below, because casting a number such as
  // 1e12 to 32 bits would be undefined. A double holds each 32-bit integer exactly.
  if (!whole || value.get<double>() < min || value.get<double>() > max) {
    throw JsonReadError{Join(path, name), "expected a whole number from " + std::to_string(min) +
                                              " to " + std::to_string(max) + ", found " +
                                              Describe(value)};
  }
  return static_cast<std::int32_t>(value.get<double>());
}

Vector2 JsonReader::Vector2Field(const json& object, const std::string& path, const char* name,
                                 NumberRange range) {
  const json& value = Field(object, path, name);
  const std::string at = Join(path, name);
  // Checked before the parts are read, so a stray key such as "z" is refused rather than ignored.
  // The parts then report under the longer path, as in "$.offset.x".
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
    // The part before the colon is appended to the path and the rest becomes the problem:
    // "[2].time: too small" under "$.growCurve" is reported at "$.growCurve[2].time" as "too
    // small".
    const auto colon = error.find(": ");
    if (inside && colon != std::string::npos) {
      throw JsonReadError{Join(path, name) + error.substr(0, colon), error.substr(colon + 2)};
    }
    throw JsonReadError{Join(path, name), error};
  }
  return *curve;
}

// Needs at least one name, so an empty list cannot produce a mask without layers. Naming a layer
// twice changes nothing, because the bits are joined with OR.
LayerMask JsonReader::LayerNames(const json& object, const std::string& path, const char* name) {
  const json& names = Array(object, path, name, 1);
  const std::string at = Join(path, name);
  LayerMask mask;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const json& entry = names[i];
    // An entry that is not a string gets -1 as well, so it shares the error for an unknown name.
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
