#pragma once
// Everything drawn in the world through the main camera, by render order. Each order in use has
// one RenderQueue callback, which projects all of that order's drawables into one GeometryBatch
// and draws it with one DrawGeometry call per texture: ten thousand blades cost a handful of
// calls. Within an order, drawables of one texture draw in registration order; which texture's
// triangles come first is not fixed, so things that must overlap use different orders.
//
// An order whose drawables all registered as retained keeps its triangles between frames: each
// drawable has its own stretch of the order's buffers, rebuilt only after it said it changed
// (MarkChanged) and at every frame while it says it is live (SetLive); the whole order is built
// afresh when drawables join or leave, the camera or the target changes, or any material or
// the fog changes. A retained order that stood still for a few frames is captured into a layer of
// the target (Draw2D::BeginLayer) and drawn as one copy of its area until something in it
// changes. So a still field costs the same to draw whatever its size, and a field where blades
// regrow costs what the regrowing blades cost. A retained drawable that moves or changes without
// saying so keeps its old triangles.
// Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/GeometryBatch.h"

namespace tuft {

class Draw2D;
class ViewProjection;
class WorldDrawRegistration;

// Something that adds its triangles for one frame; it skips itself when it is out of view.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual void AppendGeometry(GeometryBatch& batch, const ViewProjection& view) = 0;
};

struct WorldDrawStats {
  std::size_t drawables = 0;  // registered at the order
  std::size_t triangles = 0;
  int drawCalls = 0;
  std::size_t rebuilt = 0;  // drawables whose triangles were made in that frame
  bool fromLayer = false;   // drawn as a copy of the order captured in an earlier frame
};

class WorldDrawList {
 public:
  static WorldDrawList& Main();

  std::size_t Count(int order) const;
  // Projects and draws one order through the main camera, as its queue callback does; nothing
  // without a main camera.
  WorldDrawStats DrawOrder(int order, Draw2D& draw);
  // Fills `batch` with one order's triangles as seen through `view`, every drawable asked afresh
  // (what DrawOrder submits for an order that is not retained).
  void BuildOrder(int order, const ViewProjection& view, GeometryBatch& batch);
  // What the last DrawOrder of that order did.
  WorldDrawStats LastStats(int order) const;

 private:
  friend class WorldDrawRegistration;
  struct Member {
    WorldDrawable* drawable;
    WorldDrawRegistration* registration;
  };
  struct Layer;
  struct Kept;

  WorldDrawList();
  ~WorldDrawList();
  Layer& LayerFor(int order);
  void Add(WorldDrawRegistration& registration, WorldDrawable& drawable, int order, bool retained);
  void Remove(WorldDrawRegistration& registration);
  static void Compact(Layer& layer);
  static void MarkChanged(WorldDrawRegistration& registration);
  static void SetLive(WorldDrawRegistration& registration, bool live);
  // The retained order's buffers brought up to date for `view`; false when a drawable does not
  // fit the retained form (it draws into several textures), and the order is built afresh.
  static bool UpdateKept(Layer& layer, const ViewProjection& view);
  static void RelayOut(Layer& layer, const ViewProjection& view);
  // Draws the retained order, from its captured layer while it stands still.
  static void DrawKept(Layer& layer, Draw2D& draw);
  static bool Rebuild(Layer& layer, WorldDrawRegistration& registration, const ViewProjection& view);

  std::map<int, std::unique_ptr<Layer>> layers_;
};

// A drawable's place in the list; it leaves with its owner. A copy starts unregistered, so a
// component holding one can be cloned by Instantiate.
class WorldDrawRegistration {
 public:
  WorldDrawRegistration() = default;
  WorldDrawRegistration(const WorldDrawRegistration&) {}
  WorldDrawRegistration& operator=(const WorldDrawRegistration&) {
    Reset();
    return *this;
  }
  ~WorldDrawRegistration() { Reset(); }

  // Replaces any earlier registration. `retained`: see the top of this file.
  void Register(WorldDrawable& drawable, int order, bool retained = false);
  void Reset();
  bool Registered() const { return layer_ != nullptr; }
  int Order() const { return order_; }
  // For a retained drawable: its triangles are made again at the next draw.
  void MarkChanged();
  // For a retained drawable: while live, its triangles are made again at every draw.
  void SetLive(bool live);

 private:
  friend class WorldDrawList;
  WorldDrawList::Layer* layer_ = nullptr;
  std::size_t index_ = 0;
  int order_ = 0;
  bool retained_ = false;
  bool changed_ = false;    // listed among the layer's changed drawables
  int liveSlot_ = -1;       // in the layer's live drawables, -1 when not live
  // The stretch of the retained buffers this drawable holds: its place, and its room, which
  // survives rebuilds of the whole order so that a blade that shrinks and grows keeps its room.
  int buffer_ = -1;
  std::size_t firstVertex_ = 0;
  std::size_t firstIndex_ = 0;
  std::size_t vertexRoom_ = 0;
  std::size_t indexRoom_ = 0;
  TextureId texture_{};
};

}  // namespace tuft
