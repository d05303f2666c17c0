/*
 * Writes a gradient as a single colour where that loses nothing, otherwise as an object with both
 * key lists and the mode. Reading accepts both forms and reports problems through the FieldReader,
 * whose key and index scopes say where in the data a problem lies. An object is read to its end
 * even after an error, so one pass can report several problems.
 */
#include "engine/render/GradientField.h"

#include <nlohmann/json.hpp>

namespace tuft {

using json = nlohmann::json;

namespace {

// The scope opens before the lookup, so a missing time is reported under "time" and not under the
// whole entry.
bool ReadTime(const json& key, float& time, FieldReader& reader) {
  auto scope = reader.Key("time");
  const auto found = key.find("time");
  if (found == key.end()) {
    reader.Error("is missing");
    return false;
  }
  return FieldCodec::Read(*found, time, reader) && FieldCodec::CheckRange(time, 0, 1, reader);
}

}  // namespace

void WriteField(const Gradient& value, json& out) {
  // Solid rebuilds what a reader would make of the short form, so equality means nothing is lost.
  // A Fixed gradient, or one whose alpha keys differ from its first colour's alpha, fails the test
  // and takes the long form.
  if (!value.ColorKeys().empty() && value == Gradient::Solid(value.ColorKeys().front().color)) {
    FieldCodec::Write(value.ColorKeys().front().color, out);
    return;
  }
  // Starts as an array so that an empty key list is written as [] and not as null.
  json colors = json::array();
  for (const GradientColorKey& key : value.ColorKeys()) {
    json color;
    FieldCodec::Write(key.color, color);
    json time;
    FieldCodec::Write(key.time, time);
    colors.push_back({{"color", color}, {"time", time}});
  }
  json alphas = json::array();
  for (const GradientAlphaKey& key : value.AlphaKeys()) {
    json alpha, time;
    FieldCodec::Write(key.alpha, alpha);
    FieldCodec::Write(key.time, time);
    alphas.push_back({{"alpha", alpha}, {"time", time}});
  }
  out = {{"colorKeys", colors},
         {"alphaKeys", alphas},
         {"mode", value.Mode() == GradientMode::Fixed ? "Fixed" : "Blend"}};
}

bool ReadField(const json& in, Gradient& value, FieldReader& reader) {
  if (in.is_string() || in.is_array()) {
    Color color;
    if (!FieldCodec::Read(in, color, reader)) return false;
    // The whole gradient is replaced, so its mode becomes Blend too.
    value = Gradient::Solid(color);
    return true;
  }
  if (!in.is_object()) {
    reader.Error("expected a colour or {\"colorKeys\": [...], \"alphaKeys\": [...]}, found " +
                 FieldCodec::Describe(in));
    return false;
  }
  bool ok = true;
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  for (const auto& [key, item] : in.items()) {
    auto scope = reader.Key(key);
    std::size_t count = 0;
    if (key == "mode") {
      std::size_t index = 0;
      if (FieldCodec::ReadName(item, {"Blend", "Fixed"}, index, reader)) {
        value.SetMode(index == 0 ? GradientMode::Blend : GradientMode::Fixed);
      } else {
        ok = false;
      }
    } else if (key == "colorKeys" && FieldCodec::ReadArray(item, count, reader)) {
      for (std::size_t i = 0; i < count; ++i) {
        auto at = reader.Index(i);
        GradientColorKey entry;
        bool read = item[i].is_object() && item[i].contains("color");
        if (read) {
          auto color = reader.Key("color");
          read = FieldCodec::Read(item[i]["color"], entry.color, reader);
        } else {
          reader.Error("expected an object {\"color\", \"time\"}");
        }
        // ok stands last so that the time is still checked when an earlier entry has failed.
        ok = read && ReadTime(item[i], entry.time, reader) && ok;
        colors.push_back(entry);
      }
    } else if (key == "alphaKeys" && FieldCodec::ReadArray(item, count, reader)) {
      for (std::size_t i = 0; i < count; ++i) {
        auto at = reader.Index(i);
        GradientAlphaKey entry;
        const bool read = item[i].is_object() && item[i].contains("alpha") &&
                          FieldCodec::Read(item[i]["alpha"], entry.alpha, reader);
        if (!read) reader.Error("expected an object {\"alpha\", \"time\"}");
        ok = read && ReadTime(item[i], entry.time, reader) && ok;
        alphas.push_back(entry);
      }
    } else if (key != "colorKeys" && key != "alphaKeys") {
      reader.Error("is not a key of a gradient");
      ok = false;
    } else {
      // Reached when a known key list could not be read as an array.
      ok = false;
    }
  }
  // A list left out of the object is empty here and so means white or opaque; the keys value had
  // before are not kept.
  if (ok) value.SetKeys(std::move(colors), std::move(alphas));
  return ok;
}

}  // namespace tuft
