/*
 * Stores keys sorted by time and evaluates the curve between them, with conversion to and from
 * JSON. SetKeys sorts and AddKey inserts in place, and Evaluate relies on that order to find the
 * two keys around a time before passing them to Hermite. FromJson goes through ReadKey and
 * ReadNumber, and the first problem found ends the reading with a message that names its position.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

namespace tuft {
namespace {

bool TimeBefore(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Up to this many keys a linear scan beats the binary search.
constexpr std::size_t kScanLimit = 8;

// The cubic Hermite segment from a to b. Tangents are slopes per unit of time, so they are scaled
// by the segment's length to act on the normalised parameter s.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  // The times must differ, or this divides by zero; Evaluate passes only segments of positive
  // length. From (0, 0) to (2, 10) with flat tangents, time 0.5 gives s = 0.25 and h01 = 0.15625,
  // so the result is 1.5625.
  float dt = b.time - a.time;
  float s = (time - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

const char* JsonTypeName(const nlohmann::json& json) { return json.type_name(); }

// ReadKey pairs these names with its targets by index, so the two orders must match.
constexpr std::string_view kFields[] = {"time", "value", "inTangent", "outTangent"};

bool ReadNumber(const nlohmann::json& key, std::string_view field, const std::string& where,
                float& out, std::string& error) {
  auto it = key.find(field);
  if (it == key.end()) {
    error = where + ": missing \"" + std::string(field) + "\"";
    return false;
  }
  const std::string at = where + "." + std::string(field);
  if (!it->is_number()) {
    error = at + ": expected a number, got " + JsonTypeName(*it);
    return false;
  }
  double number = it->get<double>();
  // The value is checked as a double before it is narrowed, since a number such as 1e39 is finite
  // as a double but does not fit a float.
  if (!std::isfinite(number) || std::fabs(number) > 3.4e38) {
    error = at + ": " + it->dump() + " is not a finite float";
    return false;
  }
  out = static_cast<float>(number);
  return true;
}

std::optional<Keyframe> ReadKey(const nlohmann::json& key, std::size_t index, std::string& error) {
  const std::string where = "[" + std::to_string(index) + "]";
  if (!key.is_object()) {
    error = where +
            ": expected an object with \"time\", \"value\", \"inTangent\" and "
            "\"outTangent\", got " +
            JsonTypeName(key);
    return std::nullopt;
  }
  // Runs before the fields are read, so a misspelled name is reported as unknown, not as a missing
  // field.
  for (const auto& [name, ignored] : key.items()) {
    if (std::find(std::begin(kFields), std::end(kFields), name) == std::end(kFields)) {
      error = where + ": unknown field \"" + name +
              "\" (a key has \"time\", \"value\", \"inTangent\" and \"outTangent\")";
      return std::nullopt;
    }
  }
  Keyframe result;
  float* targets[] = {&result.time, &result.value, &result.inTangent, &result.outTangent};
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    if (!ReadNumber(key, kFields[i], where, *targets[i], error)) return std::nullopt;
  }
  return result;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // A stable sort, so keys that share a time stay in the order they were given.
  std::stable_sort(keys_.begin(), keys_.end(), TimeBefore);
}

// Called for every regrowing blade every frame: the common curves of a few keys take a short
// forward scan instead of a binary search.
float AnimationCurve::Evaluate(float time) const {
  const std::size_t count = keys_.size();
  if (count == 0) return 0;
  const Keyframe* keys = keys_.data();
  // Written so that NaN takes the first key's value.
  if (!(time > keys[0].time)) return keys[0].value;
  // Times at or after the last key end here, which also covers a curve of one key. The searches
  // below can therefore count on a later key to stop at.
  if (time >= keys[count - 1].time) return keys[count - 1].value;
  // keys[0].time < time < keys[count - 1].time: the segment [next - 1, next] has a positive length.
  std::size_t next = 1;
  // Both branches look for the first key later than `time`. With keys at 0, 1 and 2, time 1 gives
  // next = 2, so a time that falls on a middle key starts the segment leaving it.
  if (count <= kScanLimit) {
    while (!(time < keys[next].time)) ++next;
  } else {
    next = static_cast<std::size_t>(
        std::upper_bound(keys + 1, keys + count, time,
                         [](float t, const Keyframe& key) { return t < key.time; }) -
        keys);
  }
  const Keyframe& a = keys[next - 1];
  const Keyframe& b = keys[next];
  // A step is handled apart because Hermite would multiply the infinite tangent into the result
  // and give infinity or NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  return Hermite(a, b, time);
}

const Keyframe& AnimationCurve::FirstKey() const {
  assert(!keys_.empty() && "FirstKey of a curve without keys");
  return keys_.front();
}

const Keyframe& AnimationCurve::LastKey() const {
  assert(!keys_.empty() && "LastKey of a curve without keys");
  return keys_.back();
}

int AnimationCurve::AddKey(Keyframe key) {
  // lower_bound finds the first key not earlier than the new one, so a key at the same time can
  // only be there. Otherwise it is the insertion point that keeps the keys sorted.
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, TimeBefore);
  if (at != keys_.end() && at->time == key.time) return -1;
  at = keys_.insert(at, key);
  return static_cast<int>(at - keys_.begin());
}

bool AnimationCurve::RemoveKey(std::size_t index) {
  if (index >= keys_.size()) return false;
  // Removing a key leaves the rest in order, but the later keys move down, so indices past this
  // one change.
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // The slope is shared by the two inner tangents, which makes the cubic a straight line: from (0,
  // 10) to (2, 20) it is 5, and time 1 gives 15. The outer tangents stay 0 because Evaluate holds
  // the end values outside the keys. Equal times were handled above, so the division is defined.
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve(
      {Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // The two-argument Keyframe leaves both tangents at 0, which gives the flat ends.
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  // Equal values give a slope of 0, so the line stays at `value`; equal times give a single key.
  return Linear(timeStart, value, timeEnd, value);
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json,
                                                       std::string& error) {
  if (!json.is_array()) {
    error = std::string("expected an array of keys, got ") + JsonTypeName(json);
    return std::nullopt;
  }
  if (json.empty()) {
    error = "a curve needs at least one key, got an empty array";
    return std::nullopt;
  }
  std::vector<Keyframe> keys;
  keys.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    std::optional<Keyframe> key = ReadKey(json[i], i, error);
    if (!key) return std::nullopt;
    for (std::size_t j = 0; j < keys.size(); ++j) {
      // Times are compared as floats, after conversion, so 1.0 and 1.00000001 count as the same
      // time. The message quotes the number as the JSON has it. Every earlier key is checked
      // because the keys may come in any order.
      if (keys[j].time == key->time) {
        error = "[" + std::to_string(i) + "].time: " + json[i]["time"].dump() +
                " is also the time of key [" + std::to_string(j) +
                "]; two keys cannot share a time";
        return std::nullopt;
      }
    }
    keys.push_back(*key);
  }
  // Clears a message left from an earlier call, so `error` is empty on success.
  error.clear();
  return AnimationCurve(std::move(keys));
}

nlohmann::json AnimationCurve::ToJson() const {
  nlohmann::json out = nlohmann::json::array();
  // Keys come out in time order, which may differ from the order in the JSON they were read from.
  for (const Keyframe& key : keys_) {
    out.push_back({{"time", key.time},
                   {"value", key.value},
                   {"inTangent", key.inTangent},
                   {"outTangent", key.outTangent}});
  }
  return out;
}

}  // namespace tuft
