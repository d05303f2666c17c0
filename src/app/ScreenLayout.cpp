/*
 * Converts a ScreenLayout and its placements to and from JSON. Reading walks the keys that are
 * present, so an absent key leaves the value's current setting, and an unknown key is an error,
 * which catches misspellings. Problems go to the FieldReader and reading carries on, so one pass
 * reports as many as it can; the returned bool tells whether the whole value was good. The
 * rectangle's five values share one key table, used for both directions.
 */
#include "app/ScreenLayout.h"

#include <nlohmann/json.hpp>


namespace tuft {

using json = nlohmann::json;

namespace {

// A key added here also needs a branch in RectValue, whose last line takes any name it does not
// know as anchoredPosition.
constexpr const char* kRectKeys[] = {"anchorMin", "anchorMax", "pivot", "sizeDelta",
                                     "anchoredPosition"};

// Returns the optional itself, so a caller can test whether it is set or fill it. Callers pass
// names from kRectKeys or ones IsRectKey accepted.
std::optional<Vector2>& RectValue(LayoutPlacement& placement, std::string_view key) {
  if (key == "anchorMin") return placement.anchorMin;
  if (key == "anchorMax") return placement.anchorMax;
  if (key == "pivot") return placement.pivot;
  if (key == "sizeDelta") return placement.sizeDelta;
  return placement.anchoredPosition;
}

const std::optional<Vector2>& RectValue(const LayoutPlacement& placement, std::string_view key) {
  // The cast lets both overloads share one key lookup; nothing is written, and the result is const
  // again.
  return RectValue(const_cast<LayoutPlacement&>(placement), key);
}

bool IsRectKey(std::string_view key) {
  for (const char* known : kRectKeys) {
    if (key == known) return true;
  }
  return false;
}

bool ReadPlacement(const json& in, LayoutPlacement& placement, FieldReader& reader) {
  if (!in.is_object() || !in.contains("path")) {
    reader.Error("expected an object {\"path\": ..., and the rectangle's values it changes}");
    return false;
  }
  bool ok = true;
  for (const auto& [key, item] : in.items()) {
    // The scope puts the key into the path of errors reported while it lives, here until the end
    // of this turn of the loop.
    auto scope = reader.Key(key);
    if (key == "path") {
      // The read stands before `&& ok` so that it still runs after an earlier failure; the other
      // way round, && would skip it.
      ok = FieldCodec::Read(item, placement.path, reader) && ok;
    } else if (key == "relativeTo") {
      std::size_t index = 0;
      if (FieldCodec::ReadName(item, {"Parent", "Field"}, index, reader)) {
        // The index follows the order of the names passed to ReadName: 0 is "Parent", 1 is
        // "Field".
        placement.relativeTo =
            index == 0 ? LayoutPlacement::Reference::Parent : LayoutPlacement::Reference::Field;
      } else {
        ok = false;
      }
    } else if (IsRectKey(key)) {
      Vector2 value;
      if (FieldCodec::Read(item, value, reader)) {
        RectValue(placement, key) = value;
      } else {
        ok = false;
      }
    } else {
      reader.Error("is not a key of a placement");
      ok = false;
    }
  }
  // One anchor given is a point: the rectangle does not stretch.
  if (!placement.anchorMax) placement.anchorMax = placement.anchorMin;
  // With only anchorMin [0.5, 1] given, anchorMax becomes [0.5, 1] too, and the reverse holds
  // here. With neither given both stay unset, so the layout leaves the anchors alone.
  if (!placement.anchorMin) placement.anchorMin = placement.anchorMax;
  return ok;
}

}  // namespace

// Leaves out what reading restores by itself: a "relativeTo" of Parent, an empty "basedOn" and
// unset rectangle values. Writing an unset value would turn "leave it alone" into a fixed number.
void WriteField(const ScreenLayout& value, json& out) {
  json placements = json::array();
  for (const LayoutPlacement& placement : value.placements) {
    json entry = {{"path", placement.path}};
    if (placement.relativeTo == LayoutPlacement::Reference::Field) entry["relativeTo"] = "Field";
    for (const char* key : kRectKeys) {
      if (const auto& v = RectValue(placement, key)) FieldCodec::Write(*v, entry[key]);
    }
    placements.push_back(std::move(entry));
  }
  out = json::object();
  out["name"] = value.name;
  FieldCodec::Write(value.minAspect, out["minAspect"]);
  FieldCodec::Write(value.minimumScale, out["minimumScale"]);
  FieldCodec::Write(value.fitAspect, out["fitAspect"]);
  FieldCodec::Write(value.fieldAlignment, out["fieldAlignment"]);
  FieldCodec::Write(value.minFieldWidth, out["minFieldWidth"]);
  if (!value.basedOn.empty()) out["basedOn"] = value.basedOn;
  out["placements"] = std::move(placements);
}

bool ReadField(const json& in, ScreenLayout& value, FieldReader& reader) {
  if (!in.is_object()) {
    reader.Error("expected a layout {\"name\", \"minAspect\", \"placements\": [...]}, found " +
                 FieldCodec::Describe(in));
    return false;
  }
  bool ok = true;
  for (const auto& [key, item] : in.items()) {
    auto scope = reader.Key(key);
    if (key == "name") {
      ok = FieldCodec::Read(item, value.name, reader) && ok;
    } else if (key == "basedOn") {
      ok = FieldCodec::Read(item, value.basedOn, reader) && ok;
    } else if (key == "minAspect") {
      // CheckRange runs only after a successful read, so a value of the wrong type is not reported
      // a second time as out of range. HUGE_VAL means there is no upper limit.
      ok = FieldCodec::Read(item, value.minAspect, reader) &&
           FieldCodec::CheckRange(value.minAspect, 0, HUGE_VAL, reader) && ok;
    } else if (key == "minimumScale") {
      ok = FieldCodec::Read(item, value.minimumScale, reader) &&
           FieldCodec::CheckRange(value.minimumScale, 0, 10, reader) && ok;
    } else if (key == "fitAspect") {
      ok = FieldCodec::Read(item, value.fitAspect, reader) &&
           FieldCodec::CheckRange(value.fitAspect, 0, 100, reader) && ok;
    } else if (key == "minFieldWidth") {
      ok = FieldCodec::Read(item, value.minFieldWidth, reader) &&
           FieldCodec::CheckRange(value.minFieldWidth, 0, HUGE_VAL, reader) && ok;
    } else if (key == "fieldAlignment") {
      ok = FieldCodec::Read(item, value.fieldAlignment, reader) && ok;
    } else if (key == "placements") {
      std::size_t count = 0;
      if (!FieldCodec::ReadArray(item, count, reader)) {
        ok = false;
        // The reader has already reported the wrong type; the placements held so far stay as they
        // were.
        continue;
      }
      // Sized once: the linking pass writes into these placements later.
      value.placements.assign(count, LayoutPlacement{});
      for (std::size_t i = 0; i < count; ++i) {
        auto at = reader.Index(i);
        ok = ReadPlacement(FieldCodec::Element(item, i), value.placements[i], reader) && ok;
      }
    } else {
      reader.Error("is not a key of a layout");
      ok = false;
    }
  }
  return ok;
}

}  // namespace tuft
