#include "app/AppSettings.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/text/CompositeFormat.h"

namespace tuft {
namespace {

using nlohmann::json;

// Thrown inside this file only, to unwind from the field that is wrong to Load.
struct DataError {
  std::string path;
  std::string what;
};

std::string Describe(const json& value) {
  if (value.is_string()) return "the text " + value.dump();
  if (value.is_boolean()) return value.dump();
  if (value.is_number()) return "the number " + value.dump();
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

const json& Field(const json& object, const std::string& path, const char* name) {
  auto found = object.find(name);
  if (found == object.end()) throw DataError{path + "." + name, "is missing"};
  return *found;
}

void ExpectObject(const json& value, const std::string& path,
                  std::initializer_list<const char*> fields) {
  if (!value.is_object()) throw DataError{path, "expected an object, found " + Describe(value)};
  for (const auto& [key, unused] : value.items()) {
    bool known = false;
    for (const char* field : fields) known = known || key == field;
    if (!known) throw DataError{path + "." + key, "is not a known field"};
  }
}

std::string Text(const json& object, const std::string& path, const char* name) {
  const json& value = Field(object, path, name);
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    throw DataError{path + "." + name, "expected a text that is not empty, found " + Describe(value)};
  }
  return value.get<std::string>();
}

double Number(const json& object, const std::string& path, const char* name, double min,
              double max) {
  const json& value = Field(object, path, name);
  if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
    std::ostringstream range;
    range << "expected a number from " << min << " to " << max << ", found " << Describe(value);
    throw DataError{path + "." + name, range.str()};
  }
  return value.get<double>();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
Color ColourField(const json& object, const std::string& path, const char* name) {
  const json& value = Field(object, path, name);
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  const DataError wrong{path + "." + name,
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

void Read(const json& root, AppSettings& s) {
  ExpectObject(root, "$", {"window", "camera", "frameCounter"});

  const json& window = Field(root, "$", "window");
  ExpectObject(window, "$.window", {"title", "width", "height"});
  s.windowTitle = Text(window, "$.window", "title");
  s.windowWidth = static_cast<int>(Number(window, "$.window", "width", 1, 16384));
  s.windowHeight = static_cast<int>(Number(window, "$.window", "height", 1, 16384));

  const json& camera = Field(root, "$", "camera");
  ExpectObject(camera, "$.camera", {"background"});
  s.background = ColourField(camera, "$.camera", "background");

  const std::string counterPath = "$.frameCounter";
  const json& counter = Field(root, "$", "frameCounter");
  ExpectObject(counter, counterPath, {"format", "fontSize", "color", "x", "y"});
  FrameCounterSettings& c = s.frameCounter;
  c.format = Text(counter, counterPath, "format");
  std::string formatError;
  const FormatArg sample[] = {FormatArg(0LL)};
  if (!TryFormatComposite(c.format, sample, Culture::Invariant(), &formatError)) {
    throw DataError{counterPath + ".format", formatError};
  }
  c.fontSize = static_cast<float>(Number(counter, counterPath, "fontSize", 4, 256));
  c.color = ColourField(counter, counterPath, "color");
  c.position = Vector2(static_cast<float>(Number(counter, counterPath, "x", -16384, 16384)),
                       static_cast<float>(Number(counter, counterPath, "y", -16384, 16384)));
}

}  // namespace

bool AppSettings::Load(const std::filesystem::path& dataDir, AppSettings& settings,
                       std::string& error) {
  const std::filesystem::path file = dataDir / kFileName;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read; is --data-dir the game's data folder?";
    return false;
  }
  std::stringstream content;
  content << in.rdbuf();
  AppSettings loaded;
  try {
    Read(json::parse(content.str()), loaded);
  } catch (const json::parse_error& failure) {
    // nlohmann starts its messages with "[json.exception.parse_error.101] ".
    std::string text = failure.what();
    const auto end = text.find("] ");
    error = file.string() + ": is not valid JSON: " +
            (end == std::string::npos ? text : text.substr(end + 2));
    return false;
  } catch (const DataError& failure) {
    error = file.string() + ": " + failure.path + " " + failure.what;
    return false;
  }
  settings = loaded;
  return true;
}

}  // namespace tuft
