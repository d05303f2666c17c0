/*
 * Converts field values between JSON and engine types, and holds the field table that lists them.
 * Reads report failures to the FieldReader under its current path and return false, leaving the
 * caller's value as it was, so one pass can gather many errors. References to objects are only
 * recorded while reading, with a callback to assign them later. Floats are written as short
 * decimals, and colours as hex where that loses nothing.
 */
#include "engine/core/FieldIo.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Fields.h"
#include "engine/core/JsonData.h"

namespace tuft {

using json = nlohmann::json;

// Extends the path for as long as the scope lives: with path "a", a segment ".b" makes errors
// report "a.b". The destructor cuts back to the saved length, so scopes must end in reverse order
// of creation.
FieldReader::Scope::Scope(FieldReader& reader, std::string segment)
    : reader_(reader), size_(reader.path_.size()) {
  reader_.path_ += segment;
}

FieldReader::Scope::~Scope() { reader_.path_.resize(size_); }

void FieldReader::Error(std::string problem) { errors_.emplace_back(path_, std::move(problem)); }

void FieldReader::ErrorAt(const std::string& jsonPath, std::string problem) {
  errors_.emplace_back(jsonPath, std::move(problem));
}

// Null is accepted without recording anything, so assign is never called for it. A non-empty
// string is kept as a scene path, and an object whose one key is "template" as a template name,
// marked by the true flag. The current path is copied because it will have changed by the time the
// reference is resolved. An empty string is an error.
void FieldReader::DeferReference(const json& value, Assign assign) {
  if (value.is_null()) return;
  if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
    pending_.push_back({path_, value.get<std::string>(), false, std::move(assign)});
    return;
  }
  if (value.is_object() && value.size() == 1 && value.contains("template") &&
      value["template"].is_string()) {
    pending_.push_back({path_, value["template"].get<std::string>(), true, std::move(assign)});
    return;
  }
  Error(
      "expected a scene path such as \"Hud Canvas/Money\", {\"template\": \"Name\"} or null, "
      "found " +
      FieldCodec::Describe(value));
}

void FieldWriter::Reference(const GameObject* object, json& out) const {
  if (!object) {
    out = nullptr;
    return;
  }
  namer_(*object, out);
}

const FieldInfo* FieldTable::Find(std::string_view name) const {
  for (const FieldInfo& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// One table is made per name and shared by later calls. Map nodes do not move, so the returned
// reference stays valid after the lock is released and other names are added.
const FieldTable& FieldTable::Empty(std::string_view typeName) {
  static std::mutex guard;
  static std::map<std::string, FieldTable, std::less<>> tables;
  std::lock_guard lock(guard);
  auto found = tables.find(typeName);
  if (found == tables.end()) {
    found = tables.emplace(std::string(typeName), FieldTable(std::string(typeName))).first;
  }
  return found->second;
}

FieldInfo& FieldTable::Add(FieldInfo info) {
  assert(!Find(info.name) && "a field is declared twice");
  // The size before push_back is the index this field is about to get.
  if (info.reference) references_.push_back(fields_.size());
  fields_.push_back(std::move(info));
  return fields_.back();
}

namespace FieldCodec {
namespace {

// A channel that is an exact step of 1/255 is written in hex; any other keeps its float.
bool ByteOf(float channel, int& byte) {
  const float scaled = channel * 255.0f;
  // 0.5 scales to 127.5 and rounds to 128, but 128/255 is not 0.5, so it does not count as exact.
  // The range test turns away channels such as 1.5.
  byte = static_cast<int>(std::lround(scaled));
  return byte >= 0 && byte <= 255 && static_cast<float>(byte) / 255.0f == channel;
}

// The shortest decimal that reads back as the same float: 7.85, not 7.849999904632568.
double Decimal(float value) {
  // to_chars adds no terminator, which strtod needs; the shortest text of a float leaves ample
  // room for it in 32 characters.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof(text), value);
  *written.ptr = '\0';
  return std::strtod(text, nullptr);
}

template <class I>
bool ReadInteger(const json& in, I& value, FieldReader& reader) {
  if (!in.is_number()) {
    reader.Error("expected a whole number, found " + Describe(in));
    return false;
  }
  const double number = in.get<double>();
  // 3.0 passes as 3, while 3.5 is refused, as is -1 for an unsigned type.
  if (std::floor(number) != number || number < static_cast<double>(std::numeric_limits<I>::min()) ||
      number > static_cast<double>(std::numeric_limits<I>::max())) {
    reader.Error("expected a whole number, found " + Describe(in));
    return false;
  }
  // Reads the stored integer again instead of casting the double, which holds only 53 bits exactly
  // and would alter large 64-bit values.
  value = in.is_number_unsigned() ? static_cast<I>(in.get<std::uint64_t>())
                                  : static_cast<I>(in.get<std::int64_t>());
  return true;
}

bool ReadFloats(const json& in, float* out, std::size_t count, const char* what,
                FieldReader& reader) {
  // The length and every element are checked before anything is copied, so a bad last element
  // leaves out untouched.
  bool fits = in.is_array() && in.size() == count;
  for (std::size_t i = 0; fits && i < count; ++i) fits = in[i].is_number();
  if (!fits) {
    reader.Error(std::string("expected ") + what + ", found " + Describe(in));
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) out[i] = in[i].get<float>();
  return true;
}

}  // namespace

// One wording with every other data file (and a text that is not UTF-8 never throws).
std::string Describe(const json& value) { return JsonData::Describe(value); }

void Write(bool value, json& out) { out = value; }
void Write(std::int32_t value, json& out) { out = value; }
void Write(std::uint32_t value, json& out) { out = value; }
void Write(std::int64_t value, json& out) { out = value; }
void Write(float value, json& out) { out = Decimal(value); }
void Write(double value, json& out) { out = value; }
void Write(const std::string& value, json& out) { out = value; }
void Write(Vector2 value, json& out) { out = json::array({Decimal(value.x), Decimal(value.y)}); }
void Write(Vector3 value, json& out) {
  out = json::array({Decimal(value.x), Decimal(value.y), Decimal(value.z)});
}
void WriteName(std::string_view name, json& out) { out = std::string(name); }

void Write(const AnimationCurve& value, json& out) {
  // Set first, so that a curve without keys is written as [] and not as null.
  out = json::array();
  for (std::size_t i = 0; i < value.Length(); ++i) {
    const Keyframe& key = value[i];
    out.push_back({{"time", Decimal(key.time)},
                   {"value", Decimal(key.value)},
                   {"inTangent", Decimal(key.inTangent)},
                   {"outTangent", Decimal(key.outTangent)}});
  }
}
void WriteNull(json& out) { out = nullptr; }

void Write(Color value, json& out) {
  int bytes[4];
  const float channels[4] = {value.r, value.g, value.b, value.a};
  bool exact = true;
  // One inexact channel sends the whole colour to the array form: (1, 0.5, 0, 1) is written as
  // four numbers.
  for (int i = 0; i < 4; ++i) exact = ByteOf(channels[i], bytes[i]) && exact;
  if (!exact) {
    out = json::array({Decimal(value.r), Decimal(value.g), Decimal(value.b), Decimal(value.a)});
    return;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "#";
  // Full alpha is left out: opaque red becomes "#FF0000", and with an alpha byte of 128 it becomes
  // "#FF000080".
  for (int i = 0; i < (bytes[3] == 255 ? 3 : 4); ++i) {
    text += kHex[bytes[i] / 16];
    text += kHex[bytes[i] % 16];
  }
  out = text;
}

bool Read(const json& in, bool& value, FieldReader& reader) {
  if (!in.is_boolean()) {
    reader.Error("expected true or false, found " + Describe(in));
    return false;
  }
  value = in.get<bool>();
  return true;
}

bool Read(const json& in, std::int32_t& value, FieldReader& reader) {
  return ReadInteger(in, value, reader);
}
bool Read(const json& in, std::uint32_t& value, FieldReader& reader) {
  return ReadInteger(in, value, reader);
}
bool Read(const json& in, std::int64_t& value, FieldReader& reader) {
  return ReadInteger(in, value, reader);
}

bool Read(const json& in, float& value, FieldReader& reader) {
  // NaN and infinity are refused along with values that are not numbers.
  if (!in.is_number() || !std::isfinite(in.get<double>())) {
    reader.Error("expected a number, found " + Describe(in));
    return false;
  }
  value = in.get<float>();
  return true;
}

bool Read(const json& in, double& value, FieldReader& reader) {
  if (!in.is_number() || !std::isfinite(in.get<double>())) {
    reader.Error("expected a number, found " + Describe(in));
    return false;
  }
  value = in.get<double>();
  return true;
}

bool Read(const json& in, std::string& value, FieldReader& reader) {
  if (in.is_object() && in.contains("term")) {
    // "term" may stand alone or with a text "default" and nothing else, so a misspelt key is
    // reported instead of ignored.
    const bool fits = in["term"].is_string() && in.size() <= 2 &&
                      (in.size() == 1 || (in.contains("default") && in["default"].is_string()));
    if (!fits) {
      reader.Error(
          "expected a text or {\"term\": \"Key\", \"default\": \"Text\"}, found an "
          "object with other keys");
      return false;
    }
    // Without a "default", Translate receives an empty string.
    value = reader.Translate(in["term"].get<std::string>(), in.value("default", std::string()));
    return true;
  }
  if (!in.is_string()) {
    reader.Error("expected a text, found " + Describe(in));
    return false;
  }
  value = in.get<std::string>();
  return true;
}

bool Read(const json& in, Color& value, FieldReader& reader) {
  if (in.is_array()) {
    float channels[4] = {0, 0, 0, 1};
    // Three numbers keep the alpha of 1 set above. Any other length is held to four, so [1, 0]
    // fails in ReadFloats.
    const std::size_t count = in.size() == 3 ? 3 : 4;
    if (!ReadFloats(in, channels, count, "a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]",
                    reader)) {
      return false;
    }
    value = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  const std::optional<Color> colour =
      in.is_string() ? JsonData::HexColour(in.get<std::string>()) : std::nullopt;
  if (!colour) {
    reader.Error("expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], found " +
                 Describe(in));
    return false;
  }
  value = *colour;
  return true;
}

bool Read(const json& in, Vector2& value, FieldReader& reader) {
  float xy[2];
  if (!ReadFloats(in, xy, 2, "two numbers [x, y]", reader)) return false;
  value = {xy[0], xy[1]};
  return true;
}

bool Read(const json& in, Vector3& value, FieldReader& reader) {
  float xyz[3];
  if (!ReadFloats(in, xyz, 3, "three numbers [x, y, z]", reader)) return false;
  value = {xyz[0], xyz[1], xyz[2]};
  return true;
}

bool Read(const json& in, AnimationCurve& value, FieldReader& reader) {
  std::string problem;
  std::optional<AnimationCurve> curve = AnimationCurve::FromJson(in, problem);
  if (!curve) {
    // The curve's own messages start with the key's place: "[2].time: ...".
    const auto colon = problem.find(": ");
    // With the reader at "curve", "[2].time: bad" is reported at "curve[2].time" with the text
    // "bad". A message without such a place is reported at the curve itself.
    if (!problem.empty() && problem[0] == '[' && colon != std::string::npos) {
      reader.ErrorAt(reader.Path() + problem.substr(0, colon), problem.substr(colon + 2));
    } else {
      reader.Error(problem);
    }
    return false;
  }
  value = std::move(*curve);
  return true;
}

bool ReadName(const json& in, const std::vector<std::string_view>& names, std::size_t& index,
              FieldReader& reader) {
  if (in.is_string()) {
    const std::string& text = in.get_ref<const std::string&>();
    // The match is exact, including case, and index is written only when a name is found.
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == text) {
        index = i;
        return true;
      }
    }
  }
  std::string known;
  for (std::size_t i = 0; i < names.size(); ++i) {
    known += (i == 0 ? "\"" : ", \"") + std::string(names[i]) + "\"";
  }
  reader.Error("expected one of " + known + ", found " + Describe(in));
  return false;
}

bool CheckRange(double value, double min, double max, FieldReader& reader) {
  // Both bounds are inclusive. NaN fails both comparisons and so is refused.
  if (value >= min && value <= max) return true;
  std::ostringstream text;
  text << "is out of range: " << value << " is not ";
  // An infinite bound is left out of the message: -1 against a minimum of 0 and no maximum reads
  // "-1 is not at least 0".
  if (std::isinf(max)) {
    text << "at least " << min;
  } else if (std::isinf(min)) {
    text << "at most " << max;
  } else {
    text << "from " << min << " to " << max;
  }
  reader.Error(text.str());
  return false;
}

bool ReadArray(const json& in, std::size_t& size, FieldReader& reader) {
  if (!in.is_array()) {
    reader.Error("expected an array, found " + Describe(in));
    return false;
  }
  // Gives the caller the count to loop over with Element, which expects an index below it.
  size = in.size();
  return true;
}

const json& Element(const json& in, std::size_t index) { return in[index]; }
void MakeArray(json& out) { out = json::array(); }
// Adds a null for the caller to fill through the returned reference. Fill it before the next
// Append, which may move the array's elements.
json& Append(json& out) {
  out.push_back(nullptr);
  return out.back();
}

}  // namespace FieldCodec
}  // namespace tuft
