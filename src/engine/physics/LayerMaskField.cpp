/*
 * Stores a mask as a list of layer names when it can, and reads back either that list or a plain
 * number.
 */
#include "engine/physics/LayerMaskField.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Layers.h"

namespace tuft {

void WriteField(const LayerMask& value, nlohmann::json& out) {
  nlohmann::json names = nlohmann::json::array();
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    if (!value.Contains(layer)) continue;
    const std::string name = Layers::LayerToName(layer);
    // A single set bit without a name turns the whole field into a number, because a list would
    // lose that bit on reading.
    if (name.empty()) {
      FieldCodec::Write(value.value, out);
      return;
    }
    names.push_back(name);
  }
  out = std::move(names);
}

bool ReadField(const nlohmann::json& in, LayerMask& value, FieldReader& reader) {
  if (in.is_number()) {
    std::uint32_t bits = 0;
    if (!FieldCodec::Read(in, bits, reader)) return false;
    value = LayerMask(bits);
    return true;
  }
  if (!in.is_array()) {
    reader.Error("expected layer names such as [\"Walls\", \"Saw\"] or a number, found " +
                 FieldCodec::Describe(in));
    return false;
  }
  // Gathered aside so that value keeps its old contents if an entry is bad. The loop still goes
  // on, so later bad entries are reported too.
  LayerMask mask;
  bool ok = true;
  for (std::size_t i = 0; i < in.size(); ++i) {
    auto scope = reader.Index(i);
    std::string name;
    if (!FieldCodec::Read(in[i], name, reader)) {
      ok = false;
      continue;
    }
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) {
      reader.Error("names no layer \"" + name + "\"");
      ok = false;
      continue;
    }
    mask = LayerMask(mask.value | LayerMask::Of(layer).value);
  }
  if (ok) value = mask;
  return ok;
}

}  // namespace tuft
