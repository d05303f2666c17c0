#pragma once
// A designer curve: keys sorted by time, cubic Hermite segments shaped by each key's tangents,
// and the first and last values held before and after the keys. A segment whose tangent at
// either end is infinite is a step: it holds its start value up to the next key.
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tuft {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key (dvalue / dtime)
  float outTangent = 0;  // slope leaving the key

  constexpr Keyframe() = default;
  constexpr Keyframe(float timeValue, float valueValue) : time(timeValue), value(valueValue) {}
  constexpr Keyframe(float timeValue, float valueValue, float in, float out)
      : time(timeValue), value(valueValue), inTangent(in), outTangent(out) {}
  constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time (keys of equal time keep their order, and the
  // later one wins at that time).
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // 0 for a curve without keys; the only key's value for a curve of one key.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  std::size_t Length() const { return keys_.size(); }
  bool Empty() const { return keys_.empty(); }
  const Keyframe& operator[](std::size_t index) const { return keys_[index]; }
  // The curve must have keys.
  const Keyframe& FirstKey() const;
  const Keyframe& LastKey() const;

  // The index of the new key, or -1 when a key already sits at that time (nothing changes).
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // False for an index out of range.
  bool RemoveKey(std::size_t index);

  // A straight line between the two points; a single key when the times are equal.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends (tangents 0): slow, fast, slow; a single key when the times are equal.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // Reads an array of {"time", "value", "inTangent", "outTangent"} objects (all four numbers,
  // finite, no other fields, no two keys at the same time, at least one key). On failure returns
  // nothing and sets `error` to a line that starts with the position inside the array ("[2].time:
  // ..."), so the caller can put the file and the curve's own path in front.
  static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, std::string& error);
  nlohmann::json ToJson() const;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace tuft
