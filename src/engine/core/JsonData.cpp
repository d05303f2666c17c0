#include "engine/core/JsonData.h"

#include <fstream>
#include <sstream>

namespace tuft::JsonData {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Join(const std::string& path, const char* name) { return path + "." + name; }

}  // namespace

json ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw JsonDataError{"", "cannot be read; is --data-dir the game's data folder?"};
  std::stringstream content;
  content << in.rdbuf();
  try {
    return json::parse(content.str());
  } catch (const json::parse_error& failure) {
    // nlohmann starts its messages with "[json.exception.parse_error.101] ".
    const std::string text = failure.what();
    const auto end = text.find("] ");
    throw JsonDataError{
        "", "is not valid JSON: " + (end == std::string::npos ? text : text.substr(end + 2))};
  }
}

std::string Message(const std::filesystem::path& file, const JsonDataError& error) {
  return file.string() + ": " + (error.path.empty() ? "" : error.path + " ") + error.what;
}

std::string Describe(const json& value) {
  if (value.is_string()) return "the text " + value.dump();
  if (value.is_boolean()) return value.dump();
  if (value.is_number()) return "the number " + value.dump();
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

void ExpectObject(const json& value, const std::string& path,
                  std::initializer_list<const char*> fields) {
  if (!value.is_object()) throw JsonDataError{path, "expected an object, found " + Describe(value)};
  for (const auto& [key, unused] : value.items()) {
    bool known = false;
    for (const char* field : fields) known = known || key == field;
    if (!known) throw JsonDataError{path + "." + key, "is not a known field"};
  }
}

const json& Field(const json& object, const std::string& path, const char* name) {
  auto found = object.find(name);
  if (found == object.end()) throw JsonDataError{Join(path, name), "is missing"};
  return *found;
}

std::string Text(const json& value, const std::string& path) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    throw JsonDataError{path, "expected a text that is not empty, found " + Describe(value)};
  }
  return value.get<std::string>();
}

bool Boolean(const json& value, const std::string& path) {
  if (!value.is_boolean()) {
    throw JsonDataError{path, "expected true or false, found " + Describe(value)};
  }
  return value.get<bool>();
}

double Number(const json& value, const std::string& path, double min, double max) {
  if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
    std::ostringstream range;
    range << "expected a number from " << min << " to " << max << ", found " << Describe(value);
    throw JsonDataError{path, range.str()};
  }
  return value.get<double>();
}

Color Colour(const json& value, const std::string& path) {
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  const JsonDataError wrong{
      path, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found " + Describe(value)};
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

std::string Text(const json& object, const std::string& path, const char* name) {
  return Text(Field(object, path, name), Join(path, name));
}

bool Boolean(const json& object, const std::string& path, const char* name) {
  return Boolean(Field(object, path, name), Join(path, name));
}

double Number(const json& object, const std::string& path, const char* name, double min,
              double max) {
  return Number(Field(object, path, name), Join(path, name), min, max);
}

Color Colour(const json& object, const std::string& path, const char* name) {
  return Colour(Field(object, path, name), Join(path, name));
}

}  // namespace tuft::JsonData
