#pragma once
// The one reading path for JSON: designer data files, the translation tables, `prefs import`,
// script lines and stored records. Every message has one wording: "<source>: <path> <problem>",
// or "<source>: <problem>" for the text as a whole.
//
// The checked reads below throw JsonDataError with the JSON path of the offending value and what
// is wrong with it. The error travels only from these reads to the loader that catches it (most
// through Problems::Try); no caller outside a loader ever sees it, and nothing of nlohmann's own
// exceptions leaves this file.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"

namespace tuft {

struct JsonDataError {
  std::string path;  // "$.window.width"; empty for the text as a whole
  std::string what;  // "expected a number from 1 to 16384, found the number 0"
};

namespace JsonData {

using json = nlohmann::json;

// A data file larger than this is refused before it is read: no shipped file comes near it, and
// a link to an endless device must not fill the memory.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

// Limits of a number: [min, max], or (min, max] when minExclusive. Never met by NaN or infinity.
struct NumberRange {
  double min;
  double max;
  bool minExclusive = false;
};
constexpr double kHuge = std::numeric_limits<double>::max();
constexpr NumberRange kPositive{0, kHuge, true};
constexpr NumberRange kNonNegative{0, kHuge};
constexpr NumberRange kAnyNumber{std::numeric_limits<double>::lowest(), kHuge};

// The whole of a file. Only a regular file (links followed) of at most kMaxFileBytes is read, and
// opening never blocks (a FIFO is refused, not waited on). False with `problem` set to a
// sentence without the file's name ("cannot be read: it is not a regular file") otherwise.
bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& problem);
// ReadFile for a loader: false with `error` the one line that names the file and the problem.
bool ReadDataFile(const std::filesystem::path& file, std::string& text, std::string& error);
// Whether `file` could be read by ReadFile; for files another library opens (pictures, sounds).
bool CheckFile(const std::filesystem::path& file, std::string& problem);

// Parsing that never throws: false with `problem` = "is not valid JSON: ..." for any text that
// is not one JSON value, including numbers beyond the range of a double.
bool TryParse(std::string_view text, json& out, std::string& problem);
// The same, throwing JsonDataError with an empty path.
json Parse(std::string_view text);
// ReadFile and Parse; a problem of either is a JsonDataError with an empty path.
json ParseFile(const std::filesystem::path& file);

// "<source>: <path> <what>", or "<source>: <what>" for the text as a whole.
std::string Message(const std::string& source, const JsonDataError& error);
inline std::string Message(const std::filesystem::path& file, const JsonDataError& error) {
  return Message(file.string(), error);
}

// Every problem of one source, so that a designer sees them all at once instead of one a run.
class Problems {
 public:
  // `source` goes in front of every line: the file's name, or empty for a caller that adds it.
  explicit Problems(std::string source) : source_(std::move(source)) {}

  // Runs `read`; a JsonDataError it throws is kept and reading goes on after it. True when
  // `read` finished.
  template <class Read>
  bool Try(Read&& read) {
    try {
      read();
      return true;
    } catch (const JsonDataError& error) {
      Add(error);
      return false;
    }
  }
  void Add(JsonDataError error) { errors_.push_back(std::move(error)); }

  bool Empty() const { return errors_.empty(); }
  const std::string& Source() const { return source_; }
  const std::vector<JsonDataError>& Errors() const { return errors_; }
  // One Message a problem.
  std::vector<std::string> Lines() const;
  // The lines joined by '\n', for loaders that hand back one error text.
  std::string Text() const;

 private:
  std::string source_;
  std::vector<JsonDataError> errors_;
};

// "the text \"x\"", "the number 3", "true", "an array", "an object" or "null", for messages.
std::string Describe(const json& value);
inline std::string Join(const std::string& path, const char* name) { return path + "." + name; }
inline std::string Index(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// The value must be an object whose keys are all among `fields`.
void ExpectObject(const json& value, const std::string& path,
                  std::initializer_list<const char*> fields);
// A field that must be present.
const json& Field(const json& object, const std::string& path, const char* name);

// Reads of a value found at `path`.
std::string Text(const json& value, const std::string& path);  // not empty
bool Boolean(const json& value, const std::string& path);
double Number(const json& value, const std::string& path, NumberRange range);
double Number(const json& value, const std::string& path, double min, double max);
// A number that must also fit a float (about 3.4e38), so that it never turns infinite.
float Float(const json& value, const std::string& path, NumberRange range);
std::int32_t Integer(const json& value, const std::string& path, std::int32_t min,
                     std::int32_t max);
// "#RRGGBB" or "#RRGGBBAA".
Color Colour(const json& value, const std::string& path);
// The colour a "#RRGGBB" or "#RRGGBBAA" text writes (alpha 1 when left out), or nothing.
std::optional<Color> HexColour(std::string_view text);
// An array of keys as AnimationCurve::FromJson reads them.
AnimationCurve Curve(const json& value, const std::string& path);

// The same reads of a field that must be present, at "<path>.<name>".
std::string Text(const json& object, const std::string& path, const char* name);
bool Boolean(const json& object, const std::string& path, const char* name);
inline bool Bool(const json& object, const std::string& path, const char* name) {
  return Boolean(object, path, name);
}
double Number(const json& object, const std::string& path, const char* name, NumberRange range);
double Number(const json& object, const std::string& path, const char* name, double min,
              double max);
float Float(const json& object, const std::string& path, const char* name, NumberRange range);
std::int32_t Integer(const json& object, const std::string& path, const char* name,
                     std::int32_t min, std::int32_t max);
Color Colour(const json& object, const std::string& path, const char* name);
AnimationCurve Curve(const json& object, const std::string& path, const char* name);
// An array of `minSize` entries or more (and `maxSize` or fewer).
const json& Array(const json& object, const std::string& path, const char* name,
                  std::size_t minSize, std::size_t maxSize = SIZE_MAX);
// {"x": .., "y": ..} and {"x": .., "y": .., "z": ..}, every part in `range`.
Vector2 Vector2Field(const json& object, const std::string& path, const char* name,
                     NumberRange range);
Vector3 Vector3Field(const json& object, const std::string& path, const char* name,
                     NumberRange range);

// Calls read(value, path) when the object has the field: the designer's optional fields.
template <class Read>
void Optional(const json& object, const std::string& path, const char* name, Read&& read) {
  auto found = object.find(name);
  if (found != object.end()) read(*found, Join(path, name));
}

}  // namespace JsonData
}  // namespace tuft
