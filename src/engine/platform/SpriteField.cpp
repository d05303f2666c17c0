/*
 * Reads and writes sprite fields as JSON. A sprite itself does not say which JSON it came from, so
 * each successful read records its source in a map by the sprite's address, and WriteField looks
 * it up there. Reading tries null, then a picture, then a rounded box, and reports anything else
 * with the list of accepted forms.
 */
#include "engine/platform/SpriteField.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/DataPath.h"
#include "engine/platform/RoundedBoxSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace tuft {

using json = nlohmann::json;

namespace {

// What each sprite read from data was made from, so that a writer can give it back.
std::map<const Sprite*, json>& Made() {
  static std::map<const Sprite*, json> made;
  return made;
}

constexpr int kMaxSide = 4096;
constexpr const char* kForms =
    "expected {\"roundedBox\": [width, height, radius]}, {\"picture\": \"textures/....png\"} or "
    "null";

bool ReadPicture(const json& in, std::shared_ptr<Sprite>& value, FieldReader& reader) {
  auto scope = reader.Key("picture");
  std::string relative;
  if (!FieldCodec::Read(in["picture"], relative, reader)) return false;
  std::filesystem::path file;
  std::string problem;
  // The path is relative to the data folder, so without one there is nothing to resolve it
  // against.
  if (reader.DataFolder().empty()) {
    reader.Error("names the picture \"" + relative + "\", but this file is read without a data folder");
    return false;
  }
  if (!DataPath::Resolve(reader.DataFolder(), relative, file, problem)) {
    reader.Error(problem);
    return false;
  }
  auto texture = Texture2D::Load(file, problem);
  if (!texture) {
    reader.Error("names the picture \"" + relative + "\", which cannot be read: " + problem);
    return false;
  }
  // The sprite is named after the file without folder or extension: "textures/options/gear.png"
  // becomes "gear".
  value = Sprite::Create(std::move(texture), std::filesystem::path(relative).stem().string());
  if (!value) {
    reader.Error("names the picture \"" + relative + "\", which is empty");
    return false;
  }
  Made()[value.get()] = in;
  return true;
}

}  // namespace

void WriteField(const std::shared_ptr<Sprite>& value, json& out) {
  if (!value) {
    out = nullptr;
    return;
  }
  const auto found = Made().find(value.get());
  // A sprite with no recorded source becomes a plain string, which ReadField refuses because it is
  // neither null nor an object.
  out = found != Made().end() ? found->second : json(value->Name());
}

bool ReadField(const json& in, std::shared_ptr<Sprite>& value, FieldReader& reader) {
  if (in.is_null()) {
    value = nullptr;
    return true;
  }
  // The object must hold exactly one key: one with both "picture" and "roundedBox" matches neither
  // form and is an error.
  if (in.is_object() && in.size() == 1 && in.contains("picture")) {
    return ReadPicture(in, value, reader);
  }
  const bool shaped = in.is_object() && in.size() == 1 && in.contains("roundedBox") &&
                      in["roundedBox"].is_array() && in["roundedBox"].size() == 3;
  if (!shaped) {
    reader.Error(std::string(kForms) + ", found " + FieldCodec::Describe(in));
    return false;
  }
  auto scope = reader.Key("roundedBox");
  // Read into a local array first, so a bad number leaves the caller's sprite untouched.
  std::int32_t sides[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    auto at = reader.Index(i);
    // Width and height must be 1 to 4096, the radius 0 to 4096. A radius too large for its box
    // passes here and is reduced by RoundedBoxSprite: [100, 40, 50] is drawn with radius 20.
    if (!FieldCodec::Read(in["roundedBox"][i], sides[i], reader) ||
        !FieldCodec::CheckRange(sides[i], i < 2 ? 1 : 0, kMaxSide, reader)) {
      return false;
    }
  }
  value = RoundedBoxSprite(sides[0], sides[1], sides[2]);
  if (value) Made()[value.get()] = in;
  return value != nullptr;
}

}  // namespace tuft
