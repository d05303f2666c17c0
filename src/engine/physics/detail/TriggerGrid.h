#pragma once
// The world's index of static triggers: square cells over the ground plane (x, z), each listing
// the entries whose bounds cover it. Entries too large for the cells (an infinite plane, a trigger
// over hundreds of cells) sit in one list that every query visits. Queries report each entry once.
// The grid keeps only each entry's bounds and owner: the shape itself stays with its owner, so a
// moving trigger writes its shape once.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace tuft::physics_detail {

class TriggerGrid {
 public:
  using Handle = std::uint32_t;

  explicit TriggerGrid(float cellSize = 1.0f);

  Handle Insert(const Bounds& bounds, std::uint32_t owner);
  // Called for every step of every regrowing blade: the usual move, straight up or down, stays in
  // line and keeps its cells.
  void Update(Handle handle, const Bounds& bounds) {
    Box& box = boxes_[handle];
    const Box now{bounds.Min(), bounds.Max()};
    const bool sideways = !(now.min.x == box.min.x && now.max.x == box.max.x &&
                            now.min.z == box.min.z && now.max.z == box.max.z);
    box = now;
    // A blade sinking straight down keeps its cells, and lists made by CollectOver stay right: the
    // entry itself is not read.
    if (sideways) MovedSideways(handle);
  }
  void Remove(Handle handle);
  std::uint32_t Owner(Handle handle) const { return entries_[handle].owner; }
  std::size_t Count() const { return entries_.size() - free_.size(); }
  float CellSize() const { return cellSize_; }
  // Re-indexes every entry with the new cell size.
  void SetCellSize(float size);

  // Bumped whenever an entry comes, goes or changes its extent over the ground plane: a list made
  // by CollectOver stays right while the version holds, however the entries move up and down.
  std::uint64_t LayoutVersion() const { return version_; }
  // Replaces `out` with every entry whose extent over the ground plane (x, z) meets that of the
  // box from `min` to `max`, in handle order.
  void CollectOver(Vector3 min, Vector3 max, std::vector<Handle>& out) const;
  // fn(handle, min, max) once for each of those entries, in no set order.
  template <class Fn>
  void ForEachOver(Vector3 min, Vector3 max, Fn&& fn) const;
  // Whether the entry's bounds meet the box from `min` to `max`.
  bool Meets(Handle handle, Vector3 min, Vector3 max) const { return boxes_[handle].Meets({min, max}); }
  // The same test on the heights alone, for a caller that has checked the extent over the ground.
  bool MeetsHeight(Handle handle, float minY, float maxY) const {
    const Box& b = boxes_[handle];
    return b.min.y <= maxY && b.max.y >= minY;
  }

  // fn(handle) for every entry whose bounds meet `box`.
  template <class Fn>
  void ForEachInBounds(const Bounds& box, Fn&& fn) const;
  // fn(handle) for every entry in the cells within `radius` of the segment a-b (seen from above).
  template <class Fn>
  void ForEachNearSegment(Vector3 a, Vector3 b, float radius, Fn&& fn) const;

 private:
  // Re-files an entry whose box (already stored) changed its extent over the ground plane.
  [[gnu::noinline]] void MovedSideways(Handle handle);

  struct Entry {
    std::uint32_t owner = 0;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells covered
    bool used = false;
    bool oversized = false;
  };
  // Kept apart from the entries so that a query's walk touches little memory.
  struct Box {
    Vector3 min, max;
    bool Meets(const Box& o) const {
      return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
             min.z <= o.max.z && max.z >= o.min.z;
    }
  };
  struct CellRange {
    int x0, z0, x1, z1;
  };
  // Open addressing over cell keys (power-of-two size, linear probing); slots index `lists_`.
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t list = kEmptySlot;
  };
  static constexpr std::uint32_t kEmptySlot = ~std::uint32_t{0};

  static std::uint64_t Key(int x, int z) {
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(z);
  }
  static std::size_t Hash(std::uint64_t key) {
    std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  // The list of a cell, or null when no entry ever covered it. Cells once made stay (empty), so
  // the table never needs deletions.
  const std::vector<Handle>* FindCell(int x, int z) const;
  std::vector<Handle>& CellAt(int x, int z);
  void GrowTable();
  int CellOf(float v) const {
    float c = std::floor(v * inverseCellSize_);
    return static_cast<int>(c < -1.0e9f ? -1.0e9f : (c > 1.0e9f ? 1.0e9f : c));
  }
  CellRange RangeOf(Vector3 min, Vector3 max) const {
    return {CellOf(min.x), CellOf(min.z), CellOf(max.x), CellOf(max.z)};
  }
  CellRange ClampedRangeOf(Vector3 min, Vector3 max) const;
  void Link(Handle handle);
  void Unlink(Handle handle);
  void NextStamp() const;
  // True the first time an entry is met in the current query.
  bool FirstVisit(Handle handle) const {
    if (stamps_[handle] == stamp_) return false;
    stamps_[handle] = stamp_;
    return true;
  }

  float cellSize_;
  float inverseCellSize_;
  std::vector<Entry> entries_;
  std::vector<Box> boxes_;
  mutable std::vector<std::uint32_t> stamps_;
  std::vector<Handle> free_;
  std::vector<Slot> table_;
  std::vector<std::vector<Handle>> lists_;
  std::vector<Handle> oversized_;
  int minX_ = std::numeric_limits<int>::max(), minZ_ = std::numeric_limits<int>::max();
  int maxX_ = std::numeric_limits<int>::min(), maxZ_ = std::numeric_limits<int>::min();
  mutable std::uint32_t stamp_ = 0;
  std::uint64_t version_ = 1;
};

inline const std::vector<TriggerGrid::Handle>* TriggerGrid::FindCell(int x, int z) const {
  if (table_.empty()) return nullptr;
  std::uint64_t key = Key(x, z);
  std::size_t mask = table_.size() - 1;
  for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    const Slot& slot = table_[i];
    if (slot.list == kEmptySlot) return nullptr;
    if (slot.key == key) return &lists_[slot.list];
  }
}

inline TriggerGrid::CellRange TriggerGrid::ClampedRangeOf(Vector3 min, Vector3 max) const {
  CellRange r = RangeOf(min, max);
  return {std::max(r.x0, minX_), std::max(r.z0, minZ_), std::min(r.x1, maxX_),
          std::min(r.z1, maxZ_)};
}

template <class Fn>
void TriggerGrid::ForEachOver(Vector3 min, Vector3 max, Fn&& fn) const {
  NextStamp();
  auto visit = [&](Handle h) {
    if (!FirstVisit(h)) return;
    const Box& b = boxes_[h];
    if (b.min.x <= max.x && b.max.x >= min.x && b.min.z <= max.z && b.max.z >= min.z) {
      fn(h, b.min, b.max);
    }
  };
  for (Handle h : oversized_) visit(h);
  if (lists_.empty()) return;
  CellRange r = ClampedRangeOf(min, max);
  // The cells' lists lie apart in memory: all of a small query's are found and fetched first, so
  // that their loads overlap rather than wait one after the other.
  constexpr int kBatch = 32;
  const std::vector<Handle>* cells[kBatch];
  int found = 0;
  auto flush = [&] {
    for (int i = 0; i < found; ++i) {
      for (Handle h : *cells[i]) visit(h);
    }
    found = 0;
  };
  for (int x = r.x0; x <= r.x1; ++x) {
    for (int z = r.z0; z <= r.z1; ++z) {
      const std::vector<Handle>* cell = FindCell(x, z);
      if (!cell || cell->empty()) continue;
      __builtin_prefetch(cell->data());
      cells[found++] = cell;
      if (found == kBatch) flush();
    }
  }
  flush();
}

template <class Fn>
void TriggerGrid::ForEachInBounds(const Bounds& bounds, Fn&& fn) const {
  NextStamp();
  const Box box{bounds.Min(), bounds.Max()};
  auto visit = [&](Handle h) {
    if (FirstVisit(h) && boxes_[h].Meets(box)) fn(h);
  };
  for (Handle h : oversized_) visit(h);
  if (lists_.empty()) return;
  CellRange r = ClampedRangeOf(box.min, box.max);
  for (int x = r.x0; x <= r.x1; ++x) {
    for (int z = r.z0; z <= r.z1; ++z) {
      if (const std::vector<Handle>* cell = FindCell(x, z)) {
        for (Handle h : *cell) visit(h);
      }
    }
  }
}

template <class Fn>
void TriggerGrid::ForEachNearSegment(Vector3 a, Vector3 b, float radius, Fn&& fn) const {
  NextStamp();
  for (Handle h : oversized_) {
    if (FirstVisit(h)) fn(h);
  }
  if (lists_.empty()) return;
  CellRange r = ClampedRangeOf({std::min(a.x, b.x) - radius, 0, std::min(a.z, b.z) - radius},
                               {std::max(a.x, b.x) + radius, 0, std::max(a.z, b.z) + radius});
  // A cell is near when its centre lies within radius + half its diagonal of the segment.
  float reach = radius + cellSize_ * 0.70711f;
  float dx = b.x - a.x, dz = b.z - a.z;
  float lengthSq = dx * dx + dz * dz;
  for (int x = r.x0; x <= r.x1; ++x) {
    for (int z = r.z0; z <= r.z1; ++z) {
      float cx = (static_cast<float>(x) + 0.5f) * cellSize_ - a.x;
      float cz = (static_cast<float>(z) + 0.5f) * cellSize_ - a.z;
      float t = lengthSq > 0 ? Mathf::Clamp01((cx * dx + cz * dz) / lengthSq) : 0.0f;
      float ex = cx - t * dx, ez = cz - t * dz;
      if (ex * ex + ez * ez > reach * reach) continue;
      if (const std::vector<Handle>* cell = FindCell(x, z)) {
        for (Handle h : *cell) {
          if (FirstVisit(h)) fn(h);
        }
      }
    }
  }
}

}  // namespace tuft::physics_detail
