#pragma once
// A gradient as a designer field: one colour ("#FFF28C") for a gradient of one colour, else
// {"colorKeys": [{"color": "#FF0000", "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}, ...],
//  "mode": "Blend" or "Fixed"}, times as fractions 0..1 of the range.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldIo.h"
#include "engine/render/Gradient.h"

namespace tuft {

void WriteField(const Gradient& value, nlohmann::json& out);
bool ReadField(const nlohmann::json& in, Gradient& value, FieldReader& reader);

}  // namespace tuft
