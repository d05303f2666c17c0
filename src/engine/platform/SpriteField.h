#pragma once
// A sprite as a designer field: {"roundedBox": [width, height, radius]} for a white box with
// rounded corners (pixels; an Image tints it), {"picture": "textures/options/gear.png"} for a PNG
// inside the data folder the file is read with, or null. A sprite the program made elsewhere (an
// upgrade's picture) is written as its name and cannot be read back.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldIo.h"

namespace tuft {

class Sprite;

void WriteField(const std::shared_ptr<Sprite>& value, nlohmann::json& out);
bool ReadField(const nlohmann::json& in, std::shared_ptr<Sprite>& value, FieldReader& reader);

}  // namespace tuft
