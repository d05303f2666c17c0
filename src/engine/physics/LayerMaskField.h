#pragma once
// A layer mask as a designer field: the names of its layers (["Walls", "Saw"]), as the project
// names them, or the plain 32-bit value for a mask with unnamed layers.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldIo.h"
#include "engine/physics/LayerMask.h"

namespace tuft {

void WriteField(const LayerMask& value, nlohmann::json& out);
bool ReadField(const nlohmann::json& in, LayerMask& value, FieldReader& reader);

}  // namespace tuft
