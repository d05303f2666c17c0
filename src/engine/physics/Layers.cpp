/*
 * Keeps one process-wide table of layer names and a symmetric matrix of interacting layers, one
 * 32-bit row per layer. The static functions check indices before they touch the table. Changes to
 * the matrix raise a version number, so a reader can compare it with the one it last saw instead
 * of comparing rows.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace tuft {
namespace {

struct LayerTable {
  std::array<std::string, Layers::kCount> names;
  std::array<std::uint32_t, Layers::kCount> masks;
  std::uint64_t version = 1;

  LayerTable() { Reset(); }
  void Reset() {
    names = {};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    masks.fill(~std::uint32_t{0});
    ++version;
  }
};

// Built on first use, so static initialisers elsewhere may call Layers in any order.
LayerTable& Table() {
  static LayerTable table;
  return table;
}

bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }
std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match layer 3 after a
  // reset.
  if (name.empty()) return -1;
  const auto& names = Table().names;
  for (int i = 0; i < kCount; ++i) {
    if (names[Index(i)] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return Valid(layer) ? Table().names[Index(layer)] : std::string();
}

bool Layers::SetLayerName(int layer, std::string name) {
  if (!Valid(layer)) {
    Log::Error("Layers: there is no layer " + std::to_string(layer) + " to name '" + name +
               "'; layers are 0 to 31.");
    return false;
  }
  // An empty name yields -1 here, so clearing passes and several layers may be unnamed.
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Error("Layers: the name '" + name + "' already belongs to layer " +
               std::to_string(existing) + "; layer " + std::to_string(layer) + " keeps its name.");
    return false;
  }
  Table().names[Index(layer)] = std::move(name);
  return true;
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!Valid(a) || !Valid(b)) {
    Log::Error("Layers: IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
               ") names a layer outside 0 to 31; nothing changed.");
    return;
  }
  LayerTable& t = Table();
  std::uint32_t bitA = std::uint32_t{1} << a, bitB = std::uint32_t{1} << b;
  if (ignore) {
    // Both rows change to keep the matrix symmetric: for layers 1 and 4, row 1 loses bit 4 and row
    // 4 loses bit 1.
    t.masks[Index(a)] &= ~bitB;
    t.masks[Index(b)] &= ~bitA;
  } else {
    t.masks[Index(a)] |= bitB;
    t.masks[Index(b)] |= bitA;
  }
  ++t.version;
}

bool Layers::GetIgnoreLayerCollision(int a, int b) {
  // An outside index counts as ignored, in line with the empty mask from CollisionMask.
  if (!Valid(a) || !Valid(b)) return true;
  return (Table().masks[Index(a)] & (std::uint32_t{1} << b)) == 0;
}

std::uint32_t Layers::CollisionMask(int layer) {
  return Valid(layer) ? Table().masks[Index(layer)] : 0;
}

void Layers::Reset() { Table().Reset(); }

std::uint64_t Layers::MatrixVersion() { return Table().version; }

}  // namespace tuft
