#pragma once
// The project's 32 physics layers: a name for each and the matrix of which layers interact.
// These are project settings, shared by every engine in the process: the app names its layers at
// start-up, and tests that rename layers call Reset() first. A GameObject's Layer() is an index.
#include <cstdint>
#include <string>
#include <string_view>

namespace tuft {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;  // left out of pointer touches

  // The index of a named layer, or -1.
  static int NameToLayer(std::string_view name);
  // The layer's name; empty for an unnamed layer or an index outside 0..31.
  static std::string LayerToName(int layer);
  // Names a layer (an empty name clears it). Refused, with a logged error, for an index outside
  // 0..31 or a name that another layer already has.
  static bool SetLayerName(int layer, std::string name);

  // Whether colliders on layers a and b ever touch (trigger or collision). All pairs do at first.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  // The layers that `layer` interacts with, one bit each; 0 for an index outside 0..31.
  static std::uint32_t CollisionMask(int layer);

  // The built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI") and a full
  // matrix.
  static void Reset();
  // Changes with every change of the matrix; the physics world refreshes its filters on a change.
  static std::uint64_t MatrixVersion();
};

}  // namespace tuft
