#pragma once
// Checked reads of the particle data files. Every read either returns a valid value or throws
// DataError with the JSON path of the offending value and what is wrong with it; the loaders
// catch it and put the file name in front. Used by the particle loaders only.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

namespace tuft::Utilities::Particles::detail {

using nlohmann::json;

struct DataError {
  std::string path;
  std::string what;
};

// "the text \"x\"", "the number 3", "an array" and so on, for messages.
std::string Describe(const json& value);
// The value must be an object whose keys are all among `fields`.
void ExpectObject(const json& value, const std::string& path,
                  std::initializer_list<const char*> fields);
// A field that must be present.
const json& Required(const json& object, const std::string& path, const char* name);
std::string Text(const json& value, const std::string& path);
bool Boolean(const json& value, const std::string& path);
double Number(const json& value, const std::string& path, double min, double max);
// "#RRGGBB" or "#RRGGBBAA".
Color Colour(const json& value, const std::string& path);
// The file's text parsed; throws DataError{"", ...} when it cannot be read or is not JSON.
json ParseFile(const std::string& file);

}  // namespace tuft::Utilities::Particles::detail
