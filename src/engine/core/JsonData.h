#pragma once
// Checked reads of designer data files. Every read either returns a valid value or throws
// JsonDataError with the JSON path of the offending value and what is wrong with it; the loader
// catches it and turns it into one line with Message. The error travels only from these reads to
// the loader that catches it; no caller outside a loader ever sees it.
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

namespace tuft {

struct JsonDataError {
  std::string path;  // "$.window.width"; empty for the file as a whole
  std::string what;  // "expected a number from 1 to 16384, found the number 0"
};

namespace JsonData {

using json = nlohmann::json;

// The parsed file; a missing file or invalid JSON is a JsonDataError with an empty path.
json ParseFile(const std::filesystem::path& file);
// "<file>: <path> <what>", or "<file>: <what>" for the file as a whole.
std::string Message(const std::filesystem::path& file, const JsonDataError& error);

// "the text \"x\"", "the number 3", "true", "an array", "an object" or "null", for messages.
std::string Describe(const json& value);
// The value must be an object whose keys are all among `fields`.
void ExpectObject(const json& value, const std::string& path,
                  std::initializer_list<const char*> fields);
// A field that must be present.
const json& Field(const json& object, const std::string& path, const char* name);

// Reads of a value found at `path`.
std::string Text(const json& value, const std::string& path);  // not empty
bool Boolean(const json& value, const std::string& path);
double Number(const json& value, const std::string& path, double min, double max);
// "#RRGGBB" or "#RRGGBBAA".
Color Colour(const json& value, const std::string& path);

// The same reads of a field that must be present, at "<path>.<name>".
std::string Text(const json& object, const std::string& path, const char* name);
bool Boolean(const json& object, const std::string& path, const char* name);
double Number(const json& object, const std::string& path, const char* name, double min,
              double max);
Color Colour(const json& object, const std::string& path, const char* name);

}  // namespace JsonData
}  // namespace tuft
