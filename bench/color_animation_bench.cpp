// Colour and alpha animations: the cost of one frame with N images fading and tinting at once
// (one alpha and one colour animation each), restarted whenever they finish.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "utilities/alpha_animation/AlphaAnimatedImage.h"
#include "utilities/alpha_animation/ColorAnimation.h"

namespace tuft {
namespace {

using Utilities::AlphaAnimation::AlphaAnimatedImage;
using Utilities::AlphaAnimation::ColorAnimation;

void BM_AlphaAndColorAnimations(benchmark::State& state) {
  Engine engine;
  std::vector<AlphaAnimatedImage*> items;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* object = GameObject::Create("Item");
    object->AddComponent<Image>();
    items.push_back(object->AddComponent<AlphaAnimatedImage>());
  }
  std::vector<TaskHandle> alphas(items.size()), colors(items.size());
  bool up = false;
  for (auto _ : state) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!alphas[i].IsRunning()) alphas[i] = ColorAnimation::AnimateAlpha(*items[i], up ? 1.0f : 0.1f, 0.5f, {});
      if (!colors[i].IsRunning()) colors[i] = ColorAnimation::AnimateColor(*items[i], Color{up ? 1.0f : 0.0f, 0.5f, 0.2f, 1}, 0.3f);
    }
    up = !up;
    engine.Frame(1.0f / 60);
  }
  state.counters["animations"] = static_cast<double>(2 * count);
}
BENCHMARK(BM_AlphaAndColorAnimations)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tuft

BENCHMARK_MAIN();
