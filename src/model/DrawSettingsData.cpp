/*
 * Builds the draw settings asset a JSON file describes. Load parses the file and passes the root
 * to Read, which picks the concrete class from "kind" and fills its colours or, through Picture,
 * its textures. Failures inside travel as JsonDataError, and Load turns them into the error text
 * and a null result.
 */
#include "model/DrawSettingsData.h"

#include "engine/core/DataPath.h"
#include "engine/core/JsonData.h"
#include "model/SolidColorDrawData.h"
#include "model/TextureColorDrawData.h"

namespace tuft {
namespace {

using JsonData::Describe;
using JsonData::ExpectObject;
using JsonData::json;
using JsonData::Text;

// Resolves the named path against the data folder, then loads the picture. Either step failing
// throws with the field's JSON path, so a returned texture is never null.
std::shared_ptr<Texture2D> Picture(const json& object, const char* name,
                                   const std::filesystem::path& dataDir) {
  const std::string relative = Text(object, "$", name);
  std::string reason;
  std::filesystem::path file;
  if (!DataPath::Resolve(dataDir, relative, file, reason)) {
    throw JsonDataError{std::string("$.") + name, reason};
  }
  auto texture = Texture2D::Load(file, reason);
  if (!texture) {
    throw JsonDataError{std::string("$.") + name,
                        "names the picture \"" + relative + "\", which cannot be read: " + reason};
  }
  return texture;
}

std::shared_ptr<DrawSettingsData> Read(const json& root, const std::filesystem::path& dataDir) {
  // Checked first because the kind must be read before ExpectObject can be given the names that
  // kind allows. A solid file with a "mainGrassTexture" entry is thus checked against the solid
  // list.
  if (!root.is_object()) throw JsonDataError{"$", "expected an object, found " + Describe(root)};
  const std::string name = Text(root, "$", "name");
  const std::string kind = Text(root, "$", "kind");
  if (kind == "solid") {
    ExpectObject(root, "$", {"name", "kind", "mainGrassColor", "particleColor"});
    auto solid = std::make_shared<SolidColorDrawData>(name);
    solid->mainGrassColor = JsonData::Colour(root, "$", "mainGrassColor");
    solid->particleColor = JsonData::Colour(root, "$", "particleColor");
    return solid;
  }
  if (kind == "texture") {
    ExpectObject(root, "$", {"name", "kind", "mainGrassTexture", "particleTexture"});
    auto textured = std::make_shared<TextureColorDrawData>(name);
    textured->mainGrassTexture = Picture(root, "mainGrassTexture", dataDir);
    textured->particleTexture = Picture(root, "particleTexture", dataDir);
    return textured;
  }
  // "kind" was already read as text above, so at() finds it here.
  throw JsonDataError{"$.kind",
                      "expected \"solid\" or \"texture\", found " + Describe(root.at("kind"))};
}

}  // namespace

std::shared_ptr<DrawSettingsData> DrawSettingsData::Load(const std::filesystem::path& file,
                                                         const std::filesystem::path& dataDir,
                                                         std::string& error) {
  // Only JsonDataError is turned into a message; another exception type would pass through to the
  // caller.
  try {
    return Read(JsonData::ParseFile(file), dataDir);
  } catch (const JsonDataError& failure) {
    error = JsonData::Message(file, failure);
  }
  return nullptr;
}

}  // namespace tuft
