/*
 * Finds or claims a layer for each of six names, then writes which pairs collide. Each TouchOnly
 * call rewrites all pairs of its layer, so where two calls share a pair the later one decides.
 * When a name gets no layer, Install returns before it changes any pair.
 */
#include "field/FieldLayers.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

namespace tuft {
namespace {

constexpr int kFirstUserLayer = 8;

// Looking the name up first lets a repeated Install reuse the same indices instead of claiming
// more.
int Ensure(std::string_view name) {
  const int existing = Layers::NameToLayer(name);
  if (existing >= 0) return existing;
  for (int layer = kFirstUserLayer; layer < Layers::kCount; ++layer) {
    if (Layers::LayerToName(layer).empty()) {
      return Layers::SetLayerName(layer, std::string(name)) ? layer : -1;
    }
  }
  Log::Error("[FieldLayers - Install] No free physics layer is left for \"" + std::string(name) +
             "\".");
  return -1;
}

// Only `partners` touch `layer`.
void TouchOnly(int layer, std::initializer_list<int> partners) {
  // The loop includes the layer itself, so blades ignore blades and walls ignore walls unless the
  // layer is listed as its own partner.
  for (int other = 0; other < Layers::kCount; ++other) {
    bool partner = false;
    for (int p : partners) partner = partner || p == other;
    Layers::IgnoreLayerCollision(layer, other, !partner);
  }
}

}  // namespace

bool FieldLayers::Install() {
  const int saw = Ensure(kSaw);
  const int grass = Ensure(kGrass);
  const int ground = Ensure(kGround);
  const int effects = Ensure(kBusterEffects);
  const int walls = Ensure(kWalls);
  const int bonus = Ensure(kBonus);
  if (saw < 0 || grass < 0 || ground < 0 || effects < 0 || walls < 0 || bonus < 0) return false;
  TouchOnly(grass, {saw, effects});
  TouchOnly(ground, {});
  TouchOnly(walls, {saw});
  Layers::IgnoreLayerCollision(saw, saw, false);
  // Last: it opens the pairs with the ground and the walls that the lines above closed.
  TouchOnly(bonus, {ground, walls});
  return true;
}

int FieldLayers::Layer(std::string_view name) { return Layers::NameToLayer(name); }

}  // namespace tuft
