/*
 * Files boxes under the ground cells they cover, through a hash table from cell to list of
 * handles, with oversized boxes in a separate list. Link records the covered cell range in the
 * entry, and Unlink relies on it to find the same cells again. Queries stamp the entries they
 * meet, so one listed in several cells is reported once. A handle indexes entries, boxes and
 * stamps alike and is reused after Remove.
 */
#include "engine/physics/detail/TriggerGrid.h"

#include <algorithm>

namespace tuft::physics_detail {
namespace {
// An entry over more cells than this goes to the list that every query visits.
constexpr long long kMaxCellsPerEntry = 256;
}  // namespace

TriggerGrid::TriggerGrid(float cellSize)
    : cellSize_(cellSize > 0 ? cellSize : 1.0f), inverseCellSize_(1.0f / cellSize_) {}

void TriggerGrid::NextStamp() const {
  // When the counter wraps to 0, old marks are cleared so that none can match a stamp used again;
  // 0 stays the mark of an unvisited entry.
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    stamp_ = 1;
  }
}

TriggerGrid::Handle TriggerGrid::Insert(const Bounds& bounds, std::uint32_t owner) {
  Handle handle;
  if (!free_.empty()) {
    handle = free_.back();
    free_.pop_back();
  } else {
    handle = static_cast<Handle>(entries_.size());
    entries_.emplace_back();
    boxes_.emplace_back();
    stamps_.push_back(0);
  }
  Entry& e = entries_[handle];
  e.owner = owner;
  e.used = true;
  boxes_[handle] = {bounds.Min(), bounds.Max()};
  stamps_[handle] = 0;
  Link(handle);
  ++version_;
  return handle;
}

void TriggerGrid::MovedSideways(Handle handle) {
  const Box& box = boxes_[handle];
  ++version_;
  Entry& e = entries_[handle];
  CellRange after = RangeOf(box.min, box.max);
  bool sameCells =
      !e.oversized && e.x0 == after.x0 && e.z0 == after.z0 && e.x1 == after.x1 && e.z1 == after.z1;
  if (sameCells) return;
  // Unlink must run first: it needs the old cell range, which Link overwrites.
  Unlink(handle);
  Link(handle);
}

void TriggerGrid::Remove(Handle handle) {
  ++version_;
  Unlink(handle);
  entries_[handle].used = false;
  boxes_[handle] = {};
  free_.push_back(handle);
}

void TriggerGrid::CollectOver(Vector3 min, Vector3 max, std::vector<Handle>& out) const {
  out.clear();
  ForEachOver(min, max, [&out](Handle h, Vector3, Vector3) { out.push_back(h); });
  std::sort(out.begin(), out.end());
}

std::vector<TriggerGrid::Handle>& TriggerGrid::CellAt(int x, int z) {
  // Keeps the table at most half full, so probing always ends at an empty slot: with 64 slots, the
  // 33rd cell doubles it. Growing must precede the mask, which depends on the size.
  if ((lists_.size() + 1) * 2 > table_.size()) GrowTable();
  std::uint64_t key = Key(x, z);
  std::size_t mask = table_.size() - 1;
  for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    Slot& slot = table_[i];
    if (slot.list == kEmptySlot) {
      slot.key = key;
      slot.list = static_cast<std::uint32_t>(lists_.size());
      lists_.emplace_back();
      return lists_.back();
    }
    if (slot.key == key) return lists_[slot.list];
  }
}

void TriggerGrid::GrowTable() {
  std::vector<Slot> old;
  old.swap(table_);
  table_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
  std::size_t mask = table_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.list == kEmptySlot) continue;
    // Only the slots move; the list indices they carry stay valid.
    std::size_t i = Hash(slot.key) & mask;
    while (table_[i].list != kEmptySlot) i = (i + 1) & mask;
    table_[i] = slot;
  }
}

void TriggerGrid::Link(Handle handle) {
  Entry& e = entries_[handle];
  CellRange r = RangeOf(boxes_[handle].min, boxes_[handle].max);
  // Widened to 64 bits because the product can overflow an int. A 16 by 16 range is exactly 256
  // cells and is still filed by cell.
  long long cells =
      (static_cast<long long>(r.x1) - r.x0 + 1) * (static_cast<long long>(r.z1) - r.z0 + 1);
  if (cells > kMaxCellsPerEntry) {
    e.oversized = true;
    oversized_.push_back(handle);
    return;
  }
  e.oversized = false;
  e.x0 = r.x0, e.z0 = r.z0, e.x1 = r.x1, e.z1 = r.z1;
  for (int x = r.x0; x <= r.x1; ++x) {
    for (int z = r.z0; z <= r.z1; ++z) CellAt(x, z).push_back(handle);
  }
  // Queries clamp their range to these limits, which Unlink never shrinks.
  minX_ = std::min(minX_, r.x0), minZ_ = std::min(minZ_, r.z0);
  maxX_ = std::max(maxX_, r.x1), maxZ_ = std::max(maxZ_, r.z1);
}

void TriggerGrid::Unlink(Handle handle) {
  Entry& e = entries_[handle];
  auto erase = [handle](std::vector<Handle>& list) {
    auto it = std::find(list.begin(), list.end(), handle);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (e.oversized) {
    erase(oversized_);
    e.oversized = false;
    return;
  }
  for (int x = e.x0; x <= e.x1; ++x) {
    for (int z = e.z0; z <= e.z1; ++z) erase(CellAt(x, z));
  }
  // An empty range, so the loops above would visit no cell.
  e.x0 = 0, e.z0 = 0, e.x1 = -1, e.z1 = -1;
}

void TriggerGrid::SetCellSize(float size) {
  if (!(size > 0) || size == cellSize_) return;
  cellSize_ = size;
  inverseCellSize_ = 1.0f / size;
  ++version_;
  table_.clear();
  lists_.clear();
  oversized_.clear();
  // The old limits count cells of the old size, so they start afresh; Link widens them again.
  minX_ = minZ_ = std::numeric_limits<int>::max();
  maxX_ = maxZ_ = std::numeric_limits<int>::min();
  for (Handle h = 0; h < entries_.size(); ++h) {
    if (!entries_[h].used) continue;
    entries_[h].oversized = false;
    Link(h);
  }
}

}  // namespace tuft::physics_detail
