#include "engine/render/WorldDrawList.h"

#include <cassert>

#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ViewProjection.h"

namespace tuft {

struct WorldDrawList::Layer {
  int order = 0;
  std::vector<Member> members;  // registration order; null drawables are holes
  std::size_t holes = 0;
  bool building = false;  // members are being walked: no compaction
  GeometryBatch batch;
  WorldDrawStats stats;
  RenderRegistration callback;
};

WorldDrawList& WorldDrawList::Main() {
  static WorldDrawList list;
  return list;
}

WorldDrawList::WorldDrawList() {
  // The queue must outlive the list: the layers' callbacks leave it when the list goes.
  RenderQueue::Main();
}

WorldDrawList::~WorldDrawList() {
  for (auto& [order, layer] : layers_) {
    for (Member& member : layer->members) {
      if (member.registration) member.registration->layer_ = nullptr;
    }
  }
}

WorldDrawList::Layer& WorldDrawList::LayerFor(int order) {
  auto found = layers_.find(order);
  if (found != layers_.end()) return *found->second;
  auto layer = std::make_unique<Layer>();
  layer->order = order;
  return *layers_.emplace(order, std::move(layer)).first->second;
}

void WorldDrawList::Add(WorldDrawRegistration& registration, WorldDrawable& drawable, int order) {
  Layer& layer = LayerFor(order);
  registration.layer_ = &layer;
  registration.index_ = layer.members.size();
  registration.order_ = order;
  layer.members.push_back(Member{&drawable, &registration});
  // The queue only carries orders that have something to draw.
  if (!layer.callback.Registered()) {
    layer.callback.Register(order, [this, order](Draw2D& draw) { DrawOrder(order, draw); });
  }
}

void WorldDrawList::Remove(WorldDrawRegistration& registration) {
  Layer* layer = registration.layer_;
  assert(layer && registration.index_ < layer->members.size());
  Member& member = layer->members[registration.index_];
  assert(member.registration == &registration);
  member = Member{nullptr, nullptr};
  ++layer->holes;
  registration.layer_ = nullptr;
  if (layer->holes == layer->members.size()) {
    layer->callback.Reset();
    if (!layer->building) {
      layer->members.clear();
      layer->holes = 0;
    }
    return;
  }
  // Holes are closed in bulk, so that removing many renderers at once stays linear.
  if (!layer->building && layer->holes > 64 && layer->holes * 2 > layer->members.size()) {
    Compact(*layer);
  }
}

void WorldDrawList::Compact(Layer& layer) {
  std::size_t kept = 0;
  for (Member& member : layer.members) {
    if (!member.drawable) continue;
    member.registration->index_ = kept;
    layer.members[kept++] = member;
  }
  layer.members.resize(kept);
  layer.holes = 0;
}

std::size_t WorldDrawList::Count(int order) const {
  auto found = layers_.find(order);
  if (found == layers_.end()) return 0;
  return found->second->members.size() - found->second->holes;
}

void WorldDrawList::BuildOrder(int order, const ViewProjection& view, GeometryBatch& batch) {
  batch.Clear();
  auto found = layers_.find(order);
  if (found == layers_.end()) return;
  Layer& layer = *found->second;
  if (layer.holes > 0) Compact(layer);
  // By index: a drawable that registers or leaves while it draws must not upset the walk.
  layer.building = true;
  for (std::size_t i = 0; i < layer.members.size(); ++i) {
    if (WorldDrawable* drawable = layer.members[i].drawable) drawable->AppendGeometry(batch, view);
  }
  layer.building = false;
}

WorldDrawStats WorldDrawList::DrawOrder(int order, Draw2D& draw) {
  Layer& layer = LayerFor(order);
  if (layer.holes > 0 && !layer.building) Compact(layer);
  layer.stats = WorldDrawStats{};
  layer.stats.drawables = layer.members.size() - layer.holes;
  const Camera* camera = Camera::Main();
  if (!camera || layer.stats.drawables == 0) return layer.stats;
  const ViewProjection view = ViewProjection::FromCamera(*camera, draw.Width(), draw.Height());
  BuildOrder(order, view, layer.batch);
  layer.stats.triangles = layer.batch.TriangleCount();
  layer.stats.drawCalls = layer.batch.Submit(draw);
  return layer.stats;
}

WorldDrawStats WorldDrawList::LastStats(int order) const {
  auto found = layers_.find(order);
  return found == layers_.end() ? WorldDrawStats{} : found->second->stats;
}

void WorldDrawRegistration::Register(WorldDrawable& drawable, int order) {
  Reset();
  WorldDrawList::Main().Add(*this, drawable, order);
}

void WorldDrawRegistration::Reset() {
  if (layer_) WorldDrawList::Main().Remove(*this);
}

}  // namespace tuft
