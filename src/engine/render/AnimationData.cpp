/*
 * Turns a controller's JSON into an AnimatorController and keeps finished controllers in a map by
 * name. The reading helpers carry on past a bad list entry, so one load reports as many problems
 * as it can, and a single failure discards the whole controller. Each clip's curves end up inside
 * its sample function, which an Animator calls with a normalised time to pose its object. Fields
 * elsewhere refer to a controller by name, so the library has to be filled before such a field is
 * read.
 */
#include "engine/render/AnimationData.h"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/RectTransform.h"

namespace tuft {

using json = nlohmann::json;

namespace {

// ReadCurves casts the position of the matched property name to this enum, so both must keep the
// same order.
enum class CurveProperty { Scale, AnchoredX, AnchoredY };

struct Curve {
  std::string target;
  CurveProperty property = CurveProperty::Scale;
  AnimationCurve keys;
};

// A function-local static is built on first use, so the library is ready whichever caller comes
// first. std::less<> lets Find look up a string_view without building a string.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Library() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> library;
  return library;
}

// Poses one target for one curve. The child is looked up again at each sample, so a target that is
// absent, or has no RectTransform for a position curve, is skipped without a message.
void Apply(const Curve& curve, Animator& animator, float t) {
  GameObject* object = &animator.gameObject();
  if (!curve.target.empty()) {
    Transform* found = animator.transform().Find(curve.target);
    if (!found) return;
    object = &found->gameObject();
  }
  const float value = curve.keys.Evaluate(t);
  if (curve.property == CurveProperty::Scale) {
    object->transform().SetLocalScale({value, value, 1});
    return;
  }
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) return;
  // The current position is read first so that the other axis survives: an x curve giving 40 turns
  // (10, 5) into (40, 5), and a y curve can then set y without undoing it.
  Vector2 position = rect->AnchoredPosition();
  (curve.property == CurveProperty::AnchoredX ? position.x : position.y) = value;
  rect->SetAnchoredPosition(position);
}

// Reads `key` of `object` with `read`, reporting a missing key; false when absent or wrong.
template <class T>
bool ReadKey(const json& object, const char* key, T& value, FieldReader& reader, bool required) {
  auto scope = reader.Key(key);
  const auto found = object.find(key);
  if (found == object.end()) {
    if (required) reader.Error("is missing");
    // An absent optional key counts as success and leaves `value` alone, so whatever the caller
    // put there beforehand is the default.
    return !required;
  }
  return FieldCodec::Read(*found, value, reader);
}

// Appends the curves of `clip`; a clip without "curves" is valid and moves nothing. After a
// failure `curves` may hold a partial list, which the caller must drop.
bool ReadCurves(const json& clip, std::vector<Curve>& curves, FieldReader& reader) {
  const auto found = clip.find("curves");
  if (found == clip.end()) return true;
  auto scope = reader.Key("curves");
  std::size_t count = 0;
  if (!FieldCodec::ReadArray(*found, count, reader)) return false;
  bool ok = true;
  for (std::size_t i = 0; i < count; ++i) {
    auto at = reader.Index(i);
    const json& item = (*found)[i];
    if (!item.is_object()) {
      reader.Error("expected an object {\"target\", \"property\", \"keys\"}");
      ok = false;
      continue;
    }
    Curve curve;
    std::size_t property = 0;
    {
      auto key = reader.Key("property");
      if (!item.contains("property") ||
          !FieldCodec::ReadName(item["property"], {"scale", "anchoredPosition.x", "anchoredPosition.y"},
                                property, reader)) {
        ok = false;
      }
    }
    curve.property = static_cast<CurveProperty>(property);
    // ReadKey stands before `ok` so that it still runs, and reports, after an earlier key has
    // failed.
    ok = ReadKey(item, "target", curve.target, reader, false) && ok;
    auto keys = reader.Key("keys");
    std::string error;
    auto parsed = item.contains("keys") ? AnimationCurve::FromJson(item["keys"], error)
                                        : std::optional<AnimationCurve>();
    if (!parsed) {
      reader.Error(item.contains("keys") ? error : "is missing");
      ok = false;
      continue;
    }
    curve.keys = std::move(*parsed);
    curves.push_back(std::move(curve));
  }
  return ok;
}

// Calls `each` for the objects of an optional array. Entries that are not objects are reported and
// passed over, and the loop goes on, but the result is then false.
template <class Each>
bool ReadList(const json& root, const char* key, FieldReader& reader, Each each) {
  const auto found = root.find(key);
  if (found == root.end()) return true;
  auto scope = reader.Key(key);
  std::size_t count = 0;
  if (!FieldCodec::ReadArray(*found, count, reader)) return false;
  bool ok = true;
  for (std::size_t i = 0; i < count; ++i) {
    auto at = reader.Index(i);
    if (!(*found)[i].is_object()) {
      reader.Error("expected an object, found " + FieldCodec::Describe((*found)[i]));
      ok = false;
      continue;
    }
    ok = each((*found)[i]) && ok;
  }
  return ok;
}

}  // namespace

// Lists are read in the order the controller's checks need: AddState looks for its clip, and
// AddTransition for its states and parameters. Each ReadList call stands before `&& ok`, so a bad
// parameter does not hide problems in the later lists.
std::shared_ptr<AnimatorController> AnimatorControllerFromJson(const json& root,
                                                               FieldReader& reader) {
  if (!root.is_object()) {
    reader.Error("expected an object, found " + FieldCodec::Describe(root));
    return nullptr;
  }
  std::string name;
  if (!ReadKey(root, "name", name, reader, true)) return nullptr;
  auto controller = std::make_shared<AnimatorController>(name);
  bool ok = ReadList(root, "parameters", reader, [&](const json& item) {
    std::string parameter;
    float standard = 0;
    // Index 2 is "Bool", the type of a parameter that gives none. The index is cast to
    // AnimatorParameterType, so the names below must follow that enum's order.
    std::size_t type = 2;
    bool read = ReadKey(item, "name", parameter, reader, true) &&
                ReadKey(item, "default", standard, reader, false);
    if (item.contains("type")) {
      auto key = reader.Key("type");
      read = FieldCodec::ReadName(item["type"], {"Float", "Int", "Bool", "Trigger"}, type, reader) &&
             read;
    }
    return read && controller->AddParameter(parameter, static_cast<AnimatorParameterType>(type),
                                            standard);
  });
  ok = ReadList(root, "clips", reader, [&](const json& item) {
    AnimationClip clip;
    std::vector<Curve> curves;
    const bool read = ReadKey(item, "name", clip.name, reader, true) &&
                      ReadKey(item, "length", clip.length, reader, true) &&
                      ReadKey(item, "loop", clip.loop, reader, false) &&
                      ReadCurves(item, curves, reader);
    if (!read) return false;
    // The closure takes over the curves, so the clip needs nothing from the JSON later. They apply
    // in file order: of two curves for the same target and property, the last one wins.
    clip.sample = [curves = std::move(curves)](Animator& animator, float t) {
      for (const Curve& curve : curves) Apply(curve, animator, t);
    };
    return controller->AddClip(std::move(clip));
  }) && ok;
  ok = ReadList(root, "states", reader, [&](const json& item) {
    AnimatorState state;
    return ReadKey(item, "name", state.name, reader, true) &&
           ReadKey(item, "clip", state.clip, reader, false) &&
           ReadKey(item, "speed", state.speed, reader, false) && controller->AddState(state);
  }) && ok;
  ok = ReadList(root, "transitions", reader, [&](const json& item) {
    AnimatorTransition transition;
    bool read = ReadKey(item, "from", transition.from, reader, false) &&
                ReadKey(item, "to", transition.to, reader, true) &&
                ReadKey(item, "hasExitTime", transition.hasExitTime, reader, false) &&
                ReadKey(item, "exitTime", transition.exitTime, reader, false);
    read = ReadList(item, "conditions", reader, [&](const json& condition) {
      AnimatorCondition entry;
      // Index 0 is "If", the test used when "mode" is absent. As with the parameter types, the
      // order of the names must match the enum.
      std::size_t mode = 0;
      bool fits = ReadKey(condition, "parameter", entry.parameter, reader, true) &&
                  ReadKey(condition, "threshold", entry.threshold, reader, false);
      if (condition.contains("mode")) {
        auto key = reader.Key("mode");
        fits = FieldCodec::ReadName(condition["mode"],
                                    {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"}, mode,
                                    reader) &&
               fits;
      }
      entry.mode = static_cast<AnimatorConditionMode>(mode);
      // A faulty condition may be added here too; its false result keeps the transition from
      // reaching AddTransition.
      transition.conditions.push_back(entry);
      return fits;
    }) && read;
    return read && controller->AddTransition(transition);
  }) && ok;
  if (!ok) {
    // The controller's Add methods write to the log and not to the reader, so a refusal there
    // would otherwise leave the reader without any error.
    if (!reader.Failed()) reader.Error("is not a valid animator controller (see the log above)");
    return nullptr;
  }
  return controller;
}

// `controller` must not be null, as its name is the key. A second controller of the same name
// replaces the first in the map; animators holding the first keep it.
void AnimationLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
  Library()[controller->Name()] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Find(std::string_view name) {
  const auto found = Library().find(name);
  return found == Library().end() ? nullptr : found->second;
}

// Drops the library's own references; a controller still held by an animator lives on.
void AnimationLibrary::Clear() { Library().clear(); }

void WriteField(const std::shared_ptr<const AnimatorController>& value, json& out) {
  if (value) {
    out = value->Name();
  } else {
    out = nullptr;
  }
}

bool ReadField(const json& in, std::shared_ptr<const AnimatorController>& value,
               FieldReader& reader) {
  if (in.is_null()) {
    value = nullptr;
    return true;
  }
  // `value` changes only once the name has been found, so a failed read leaves the previous
  // controller in place.
  std::string name;
  if (!FieldCodec::Read(in, name, reader)) return false;
  auto found = AnimationLibrary::Find(name);
  if (!found) {
    reader.Error("names no animator controller \"" + name +
                 "\"; controllers are the names in the files of animations/");
    return false;
  }
  value = std::move(found);
  return true;
}

}  // namespace tuft
