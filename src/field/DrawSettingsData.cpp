/*
 * Turns a JSON file into one of two kinds of draw settings, plain colours or pictures. Load reads
 * and parses the file, then hands the root to Read, which picks the kind and fills a new object
 * through helpers that each check one field. A helper that finds a fault throws a DataError, which
 * unwinds straight to Load. So a caller gets either a completely filled object or null with the
 * reason in the error text.
 */
#include "field/DrawSettingsData.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "field/SolidColorDrawData.h"
#include "field/TextureColorDrawData.h"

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

// Rejects keys outside the list, so a "solid" file that also holds "mainGrassTexture" fails with
// "$.mainGrassTexture is not a known field". A listed key that is absent passes here; Field
// reports it when the value is read.
void ExpectObject(const json& value, const std::string& path,
                  std::initializer_list<const char*> fields) {
  if (!value.is_object()) throw DataError{path, "expected an object, found " + Describe(value)};
  for (const auto& [key, unused] : value.items()) {
    bool known = false;
    for (const char* field : fields) known = known || key == field;
    if (!known) throw DataError{path + "." + key, "is not a known field"};
  }
}

// The result refers into the object and lasts only as long as the parsed root does. The "$."
// prefix makes the message right for direct members of the root only.
const json& Field(const json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end()) throw DataError{std::string("$.") + name, "is missing"};
  return *found;
}

std::string Text(const json& object, const char* name) {
  const json& value = Field(object, name);
  // The type test must come first: get_ref throws nlohmann's own type error on a value that is not
  // a string, and Load catches only parse errors and DataError.
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    throw DataError{std::string("$.") + name,
                    "expected a text that is not empty, found " + Describe(value)};
  }
  return value.get<std::string>();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
Color ColourField(const json& object, const char* name) {
  const json& value = Field(object, name);
  // Any other type becomes an empty text, which fails the length test below, so a wrong type and a
  // wrong format share one message.
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  const DataError wrong{
      std::string("$.") + name,
      "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found " + Describe(value)};
  // A length of 7 or 9 leaves whole pairs after the '#', which keeps text[i + 1] inside the text
  // in the loop.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw wrong;
  // Alpha keeps its 1 when only six digits are given: "#FF8000" yields 255, 128 and 0, so about
  // (1, 0.502, 0, 1).
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) throw wrong;
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::shared_ptr<Texture2D> Picture(const json& object, const char* name,
                                   const std::filesystem::path& dataDir) {
  const std::string relative = Text(object, name);
  std::string reason;
  auto texture = Texture2D::Load(dataDir / relative, reason);
  if (!texture) {
    throw DataError{std::string("$.") + name,
                    "names the picture \"" + relative + "\", which cannot be read: " + reason};
  }
  return texture;
}

std::shared_ptr<DrawSettingsData> Read(const json& root, const std::filesystem::path& dataDir) {
  // Without this test a root that is an array would be reported as a missing "name", since find on
  // a non-object finds nothing.
  if (!root.is_object()) throw DataError{"$", "expected an object, found " + Describe(root)};
  // Name and kind are read before the check for unknown keys, because the kind decides which keys
  // are allowed.
  const std::string name = Text(root, "name");
  const std::string kind = Text(root, "kind");
  if (kind == "solid") {
    ExpectObject(root, "$", {"name", "kind", "mainGrassColor", "particleColor"});
    auto solid = std::make_shared<SolidColorDrawData>(name);
    solid->mainGrassColor = ColourField(root, "mainGrassColor");
    solid->particleColor = ColourField(root, "particleColor");
    return solid;
  }
  if (kind == "texture") {
    ExpectObject(root, "$", {"name", "kind", "mainGrassTexture", "particleTexture"});
    auto textured = std::make_shared<TextureColorDrawData>(name);
    textured->mainGrassTexture = Picture(root, "mainGrassTexture", dataDir);
    textured->particleTexture = Picture(root, "particleTexture", dataDir);
    return textured;
  }
  throw DataError{"$.kind",
                  "expected \"solid\" or \"texture\", found " + Describe(root.at("kind"))};
}

}  // namespace

// The error text is written on failure only; after a success it still holds whatever the caller
// had in it, so test the returned pointer.
std::shared_ptr<DrawSettingsData> DrawSettingsData::Load(const std::filesystem::path& file,
                                                         const std::filesystem::path& dataDir,
                                                         std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read; is --data-dir the game's data folder?";
    return nullptr;
  }
  std::stringstream content;
  content << in.rdbuf();
  try {
    return Read(json::parse(content.str()), dataDir);
  } catch (const json::parse_error& failure) {
    // nlohmann starts its messages with "[json.exception.parse_error.101] ".
    std::string text = failure.what();
    const auto end = text.find("] ");
    error = file.string() +
            ": is not valid JSON: " + (end == std::string::npos ? text : text.substr(end + 2));
  } catch (const DataError& failure) {
    error = file.string() + ": " + failure.path + " " + failure.what;
  }
  return nullptr;
}

}  // namespace tuft
