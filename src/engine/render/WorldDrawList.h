#pragma once
// Everything drawn in the world through the main camera, by render order. Each order in use has
// one RenderQueue callback, which projects all of that order's drawables into one GeometryBatch
// and draws it with one DrawGeometry call per texture: ten thousand blades cost a handful of
// calls. Within an order, drawables of one texture draw in registration order; which texture's
// triangles come first is not fixed, so things that must overlap use different orders.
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
};

class WorldDrawList {
 public:
  static WorldDrawList& Main();

  std::size_t Count(int order) const;
  // Projects and draws one order through the main camera, as its queue callback does; nothing
  // without a main camera.
  WorldDrawStats DrawOrder(int order, Draw2D& draw);
  // Fills `batch` with one order's triangles as seen through `view` (what DrawOrder submits).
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

  WorldDrawList();
  ~WorldDrawList();
  Layer& LayerFor(int order);
  void Add(WorldDrawRegistration& registration, WorldDrawable& drawable, int order);
  void Remove(WorldDrawRegistration& registration);
  static void Compact(Layer& layer);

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

  // Replaces any earlier registration.
  void Register(WorldDrawable& drawable, int order);
  void Reset();
  bool Registered() const { return layer_ != nullptr; }
  int Order() const { return order_; }

 private:
  friend class WorldDrawList;
  WorldDrawList::Layer* layer_ = nullptr;
  std::size_t index_ = 0;
  int order_ = 0;
};

}  // namespace tuft
