#include "engine/render/WorldDrawList.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewProjection.h"

namespace tuft {
namespace {

// What the drawables read besides themselves while they add their triangles.
struct Surroundings {
  std::optional<ViewProjection> view;
  std::uint64_t materials = 0;
  bool fog = false;
  Color fogColor;
  float fogStart = 0;
  float fogEnd = 0;

  static Surroundings Now(const ViewProjection& view) {
    return {view, Material::ChangeCount(), RenderSettings::Fog(), RenderSettings::FogColor(),
            RenderSettings::FogStartDistance(), RenderSettings::FogEndDistance()};
  }
  bool operator==(const Surroundings&) const = default;
};

// The one buffer a drawable filled, or null when it filled none; `several` when it filled more.
const GeometryBatch::Buffer* OnlyBuffer(const GeometryBatch& batch, bool& several) {
  const GeometryBatch::Buffer* found = nullptr;
  several = false;
  for (const GeometryBatch::Buffer& buffer : batch.Buffers()) {
    if (buffer.vertices.empty()) continue;
    if (found) several = true;
    found = &buffer;
  }
  return found;
}

// Frames a retained order must stand still before it is captured: an order that changes every
// other frame would pay for the capture and gain nothing.
constexpr int kStillFramesBeforeLayer = 2;

// The box of target pixels the batch's triangles may touch (those with no area left out).
Rect2D Bounds(const GeometryBatch& batch, float width, float height) {
  float left = width;
  float top = height;
  float right = 0;
  float bottom = 0;
  for (const GeometryBatch::Buffer& buffer : batch.Buffers()) {
    for (std::size_t i = 0; i + 2 < buffer.indices.size(); i += 3) {
      const int a = buffer.indices[i];
      const int b = buffer.indices[i + 1];
      const int c = buffer.indices[i + 2];
      if (a == b && b == c) continue;
      for (int corner : {a, b, c}) {
        const Vector2 p = buffer.vertices[static_cast<std::size_t>(corner)].position;
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
      }
    }
  }
  left = std::max(0.0f, std::floor(left) - 1);
  top = std::max(0.0f, std::floor(top) - 1);
  right = std::min(width, std::ceil(right) + 1);
  bottom = std::min(height, std::ceil(bottom) + 1);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

// The retained form of an order: its triangles as last built, and who must build again.
struct WorldDrawList::Kept {
  bool valid = false;     // the buffers hold every drawable's stretch
  bool unusable = false;  // a drawable does not fit the form: the order is built every frame
  GeometryBatch batch;
  GeometryBatch scratch;
  std::vector<WorldDrawRegistration*> live;
  std::vector<WorldDrawRegistration*> changed;
  Surroundings builtFor;
  // The target whose layer holds the order as it stands (only compared, never used), and the
  // area the order covers there.
  const Draw2D* capturedOn = nullptr;
  Rect2D capturedArea;
  int stillFrames = 0;
};

struct WorldDrawList::Layer {
  int order = 0;
  std::vector<Member> members;  // registration order; null drawables are holes
  std::size_t holes = 0;
  std::size_t retained = 0;  // members registered as retained
  bool building = false;  // members are being walked: no compaction
  GeometryBatch batch;
  WorldDrawStats stats;
  RenderRegistration callback;
  Kept kept;

  // Joining and leaving drawables change everyone's place in the buffers.
  void Restructured() {
    kept.valid = false;
    kept.unusable = false;
  }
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

void WorldDrawList::Add(WorldDrawRegistration& registration, WorldDrawable& drawable, int order,
                        bool retained) {
  Layer& layer = LayerFor(order);
  registration.layer_ = &layer;
  registration.index_ = layer.members.size();
  registration.order_ = order;
  registration.retained_ = retained;
  registration.changed_ = false;
  registration.liveSlot_ = -1;
  registration.buffer_ = -1;
  if (retained) ++layer.retained;
  layer.Restructured();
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
  if (registration.retained_) --layer->retained;
  Kept& kept = layer->kept;
  if (registration.liveSlot_ >= 0) {
    const auto slot = static_cast<std::size_t>(registration.liveSlot_);
    kept.live[slot] = kept.live.back();
    kept.live[slot]->liveSlot_ = registration.liveSlot_;
    kept.live.pop_back();
    registration.liveSlot_ = -1;
  }
  // The order is built afresh at its next draw: the list of changed drawables can go at once,
  // which keeps removing a whole field linear.
  if (registration.changed_) {
    for (WorldDrawRegistration* changed : kept.changed) {
      if (changed) changed->changed_ = false;
    }
    kept.changed.clear();
  }
  layer->Restructured();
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
  if (layer.retained == layer.stats.drawables && !layer.kept.unusable && !layer.building &&
      UpdateKept(layer, view)) {
    layer.stats.triangles = layer.kept.batch.TriangleCount();
    DrawKept(layer, draw);
    return layer.stats;
  }
  BuildOrder(order, view, layer.batch);
  layer.stats.rebuilt = layer.stats.drawables;
  layer.stats.triangles = layer.batch.TriangleCount();
  layer.stats.drawCalls = layer.batch.Submit(draw);
  return layer.stats;
}

void WorldDrawList::DrawKept(Layer& layer, Draw2D& draw) {
  Kept& kept = layer.kept;
  if (layer.stats.rebuilt > 0) {
    kept.capturedOn = nullptr;
    kept.stillFrames = 0;
  } else {
    ++kept.stillFrames;
  }
  if (kept.capturedOn == &draw && draw.DrawLayer(layer.order, kept.capturedArea)) {
    layer.stats.drawCalls = 1;
    layer.stats.fromLayer = true;
    return;
  }
  kept.capturedOn = nullptr;
  if (kept.stillFrames >= kStillFramesBeforeLayer && draw.BeginLayer(layer.order)) {
    kept.batch.Submit(draw);
    draw.EndLayer();
    kept.capturedArea = Bounds(kept.batch, static_cast<float>(draw.Width()),
                               static_cast<float>(draw.Height()));
    if (draw.DrawLayer(layer.order, kept.capturedArea)) {
      kept.capturedOn = &draw;
      layer.stats.drawCalls = 1;
      layer.stats.fromLayer = true;
      return;
    }
  }
  layer.stats.drawCalls = kept.batch.Submit(draw);
}

bool WorldDrawList::UpdateKept(Layer& layer, const ViewProjection& view) {
  Kept& kept = layer.kept;
  layer.building = true;
  bool ok = kept.valid && kept.builtFor == Surroundings::Now(view);
  // By index: a drawable may stop being live while it builds.
  for (std::size_t i = 0; ok && i < kept.live.size(); ++i) ok = Rebuild(layer, *kept.live[i], view);
  for (std::size_t i = 0; ok && i < kept.changed.size(); ++i) {
    if (WorldDrawRegistration* registration = kept.changed[i]) {
      registration->changed_ = false;
      ok = Rebuild(layer, *registration, view);
    }
  }
  if (ok) {
    kept.changed.clear();
  } else {
    RelayOut(layer, view);
  }
  layer.building = false;
  return !kept.unusable;
}

void WorldDrawList::RelayOut(Layer& layer, const ViewProjection& view) {
  Kept& kept = layer.kept;
  for (WorldDrawRegistration* registration : kept.changed) {
    if (registration) registration->changed_ = false;
  }
  kept.changed.clear();
  kept.batch.Clear();
  for (std::size_t i = 0; i < layer.members.size(); ++i) {
    const Member member = layer.members[i];
    if (!member.drawable) continue;
    WorldDrawRegistration& r = *member.registration;
    kept.scratch.Clear();
    member.drawable->AppendGeometry(kept.scratch, view);
    ++layer.stats.rebuilt;
    bool several = false;
    const GeometryBatch::Buffer* made = OnlyBuffer(kept.scratch, several);
    if (several) {
      kept.unusable = true;
      return;
    }
    // The room a drawable once needed stays its own, so that it can grow back in place.
    if (made) {
      if (made->texture != r.texture_) {
        r.vertexRoom_ = 0;
        r.indexRoom_ = 0;
      }
      r.texture_ = made->texture;
      r.vertexRoom_ = std::max(r.vertexRoom_, made->vertices.size());
      r.indexRoom_ = std::max(r.indexRoom_, made->indices.size());
    }
    r.buffer_ = -1;
    if (r.vertexRoom_ == 0) continue;
    GeometryBatch::Buffer& buffer = kept.batch.For(r.texture_);
    r.buffer_ = static_cast<int>(&buffer - kept.batch.Buffers().data());
    r.firstVertex_ = buffer.vertices.size();
    r.firstIndex_ = buffer.indices.size();
    const int first = static_cast<int>(r.firstVertex_);
    if (made) {
      buffer.vertices.insert(buffer.vertices.end(), made->vertices.begin(), made->vertices.end());
      for (int index : made->indices) buffer.indices.push_back(first + index);
    }
    buffer.vertices.resize(r.firstVertex_ + r.vertexRoom_, Vertex2D{});
    // Unused room holds triangles with no area, which draw nothing.
    buffer.indices.resize(r.firstIndex_ + r.indexRoom_, first);
  }
  kept.valid = true;
  kept.builtFor = Surroundings::Now(view);
}

bool WorldDrawList::Rebuild(Layer& layer, WorldDrawRegistration& r, const ViewProjection& view) {
  Kept& kept = layer.kept;
  kept.scratch.Clear();
  layer.members[r.index_].drawable->AppendGeometry(kept.scratch, view);
  ++layer.stats.rebuilt;
  bool several = false;
  const GeometryBatch::Buffer* made = OnlyBuffer(kept.scratch, several);
  if (several) return false;
  if (made && (r.buffer_ < 0 || made->texture != r.texture_ ||
               made->vertices.size() > r.vertexRoom_ || made->indices.size() > r.indexRoom_)) {
    return false;
  }
  if (r.buffer_ < 0) return true;
  GeometryBatch::Buffer& buffer = kept.batch.At(static_cast<std::size_t>(r.buffer_));
  const int first = static_cast<int>(r.firstVertex_);
  std::size_t indices = 0;
  if (made) {
    std::copy(made->vertices.begin(), made->vertices.end(),
              buffer.vertices.begin() + static_cast<std::ptrdiff_t>(r.firstVertex_));
    for (int index : made->indices) buffer.indices[r.firstIndex_ + indices++] = first + index;
  }
  std::fill(buffer.indices.begin() + static_cast<std::ptrdiff_t>(r.firstIndex_ + indices),
            buffer.indices.begin() + static_cast<std::ptrdiff_t>(r.firstIndex_ + r.indexRoom_),
            first);
  return true;
}

void WorldDrawList::MarkChanged(WorldDrawRegistration& registration) {
  Layer* layer = registration.layer_;
  if (!layer || !registration.retained_ || registration.changed_) return;
  registration.changed_ = true;
  layer->kept.changed.push_back(&registration);
}

void WorldDrawList::SetLive(WorldDrawRegistration& registration, bool live) {
  Layer* layer = registration.layer_;
  if (!layer || !registration.retained_ || live == (registration.liveSlot_ >= 0)) return;
  auto& list = layer->kept.live;
  if (live) {
    registration.liveSlot_ = static_cast<int>(list.size());
    list.push_back(&registration);
    return;
  }
  const auto slot = static_cast<std::size_t>(registration.liveSlot_);
  list[slot] = list.back();
  list[slot]->liveSlot_ = registration.liveSlot_;
  list.pop_back();
  registration.liveSlot_ = -1;
  // Where it came to rest is drawn once more.
  MarkChanged(registration);
}

WorldDrawStats WorldDrawList::LastStats(int order) const {
  auto found = layers_.find(order);
  return found == layers_.end() ? WorldDrawStats{} : found->second->stats;
}

void WorldDrawRegistration::Register(WorldDrawable& drawable, int order, bool retained) {
  Reset();
  WorldDrawList::Main().Add(*this, drawable, order, retained);
}

void WorldDrawRegistration::MarkChanged() { WorldDrawList::MarkChanged(*this); }

void WorldDrawRegistration::SetLive(bool live) { WorldDrawList::SetLive(*this, live); }

void WorldDrawRegistration::Reset() {
  if (layer_) WorldDrawList::Main().Remove(*this);
}

}  // namespace tuft
