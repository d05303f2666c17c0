#pragma once
// Animator controllers as designer data, one file each (data/animations/*.json), and the library
// that scene and template files name them from ("controller": "IncomeBuster").
//
// {"name": "IncomeBuster",
//  "parameters": [{"name": "Show", "type": "Bool", "default": 1}],
//  "clips": [{"name": "Appear", "length": 0.25, "loop": false,
//             "curves": [{"target": "", "property": "scale", "keys": [...]}]}],
//  "states": [{"name": "Shown", "clip": "Appear", "speed": 1}],
//  "transitions": [{"from": "Shown", "to": "Hidden",
//                   "conditions": [{"mode": "IfNot", "parameter": "Show"}]}]}
//
// A clip's curves are AnimationCurve keys over the clip's normalised time (0 at its start, 1 at its
// end). "target" is a child path below the animated object ("" for the object itself); "property"
// is "scale" (x and y together, z stays 1), "anchoredPosition.x" or "anchoredPosition.y" (UI units).
// The first state is the default one.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/FieldIo.h"

namespace tuft {

class AnimatorController;

// A controller from its JSON; nullptr with every problem reported to `reader`.
std::shared_ptr<AnimatorController> AnimatorControllerFromJson(const nlohmann::json& json,
                                                               FieldReader& reader);

// The controllers loaded for this run, by name.
class AnimationLibrary {
 public:
  static void Add(std::shared_ptr<const AnimatorController> controller);
  static std::shared_ptr<const AnimatorController> Find(std::string_view name);
  static void Clear();
};

// The designer field: the controller's name in the library, or null for none.
void WriteField(const std::shared_ptr<const AnimatorController>& value, nlohmann::json& out);
bool ReadField(const nlohmann::json& in, std::shared_ptr<const AnimatorController>& value,
               FieldReader& reader);

}  // namespace tuft
