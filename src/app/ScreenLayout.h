#pragma once
// One arrangement of the interface for a range of window shapes, as designer data: from which
// aspect (width / height) it applies, the readable minimum of the interface's scale, the narrowest
// shape its interface is drawn for, where the field sits in the room the interface leaves it, and
// the rectangles it places differently from the scene file. A layout may refuse windows that leave
// the field too narrow. A placement names its object by scene path and gives only the values it
// changes; every other value stays as the scene (or the game, moving it) has it.
//
//   {"name": "Landscape", "minAspect": 1.34, "minimumScale": 0.85, "fieldAlignment": [0, 0.5],
//    "placements": [
//      {"path": "Upgrade Panel/List", "anchorMin": [1, 0], "anchorMax": [1, 1], "sizeDelta": [540, 0]},
//      {"path": "Hud Canvas/Money", "relativeTo": "Field", "anchorMin": [0.5, 1], ...}]}
//
// A layout "basedOn" another takes that one's placements for every object it does not place
// itself, so a variant names only what it does differently (its other values are its own).
//
// With "relativeTo": "Field" the anchors are fractions of the field's rectangle on the screen
// instead of the parent's, so the object follows the field wherever the layout puts it.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldIo.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tuft {

class RectTransform;

struct LayoutPlacement {
  enum class Reference { Parent, Field };

  // The object's scene path. Found when the layouts first apply, so that it may name objects the
  // game builds into the scene after the file (the reward windows).
  std::string path;
  Ref<RectTransform> target;
  Reference relativeTo = Reference::Parent;
  std::optional<Vector2> anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

struct ScreenLayout {
  std::string name;
  float minAspect = 0;     // applies to windows at least this wide for their height
  float minimumScale = 0;  // share of the design screen's interface scale; 0 for no minimum
  // The narrowest shape (width / height) the layout's interface is drawn for: a narrower window
  // scales it by its width, as that shape would, so that side by side still fits. 0 for none.
  float fitAspect = 0;
  Vector2 fieldAlignment{0.5f, 0.5f};
  // The narrowest field, in units of the field's area, that the layout still looks right with; a
  // window that leaves less gets the next layout down. 0 for no limit.
  float minFieldWidth = 0;
  // The layout whose placements this one takes where it gives none; empty for none.
  std::string basedOn;
  std::vector<LayoutPlacement> placements;
};

void WriteField(const ScreenLayout& value, nlohmann::json& out);
bool ReadField(const nlohmann::json& in, ScreenLayout& value, FieldReader& reader);

}  // namespace tuft
