/*
 * Stores colour and alpha keys as two independent lists and joins their values only when a time is
 * evaluated. SetKeys puts both lists into clamped, ascending order, and EvaluateKeys depends on
 * that order for its binary searches.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace tuft {
namespace {

// The sort is stable, so keys at one time keep the order given and can form a hard step in Blend
// mode.
template <class Key>
void SortKeys(std::vector<Key>& keys) {
  for (Key& key : keys) key.time = Mathf::Clamp01(key.time);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of sorted keys at `time`; `value` reads a key, `blend` mixes two values.
template <class Key, class Value, class Read>
Value EvaluateKeys(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback,
                   Read&& read) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return read(keys.front());
  if (time >= keys.back().time) return read(keys.back());
  // From here time lies strictly between the first and last key, so both searches find a key and
  // one before it exists.
  if (mode == GradientMode::Fixed) {
    // With keys at 0, 0.5 and 1, a time of 0.3 takes the key at 0.5, and so does 0.5 itself.
    return read(*std::lower_bound(keys.begin(), keys.end(), time,
                                  [](const Key& key, float t) { return key.time < t; }));
  }
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
  const Key& after = *next;
  const Key& before = *(next - 1);
  // Keys at 0.2 and 0.6 with time 0.3 give a span of 0.4 and a t of 0.25.
  const float span = after.time - before.time;
  const float t = span > 0 ? (time - before.time) / span : 1.0f;
  return read(before) + (read(after) - read(before)) * t;
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::White(), 0}, {Color::White(), 1}}, alphaKeys_{{1, 0}, {1, 1}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys,
                   std::vector<GradientAlphaKey> alphaKeys) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Solid(Color color) {
  return Gradient({{color, 0}, {color, 1}}, {{color.a, 0}, {color.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  SortKeys(colorKeys_);
  SortKeys(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
  time = Mathf::Clamp01(time);
  Color rgb = EvaluateKeys(colorKeys_, time, mode_, Color::White(),
                           [](const GradientColorKey& key) { return key.color; });
  const float alpha = EvaluateKeys(alphaKeys_, time, mode_, 1.0f,
                                   [](const GradientAlphaKey& key) { return key.alpha; });
  // Replaces whatever alpha the colour keys carried.
  rgb.a = alpha;
  return rgb;
}

}  // namespace tuft
