#include "engine/ui/HitTargets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace tuft::HitTargets {
namespace {

struct MaskEntry {
  Ref<RectMask> mask;
  int outer;  // the mask around this one, -1 for none
};

struct Entry {
  Ref<Graphic> graphic;
  int mask;  // the innermost mask above the graphic's object, -1 for none
};

struct List {
  std::vector<Entry> entries;  // topmost first
  std::vector<MaskEntry> masks;
  std::uint64_t builtFor = ~std::uint64_t{0};
  // Per query: whether the point lies inside each mask (0 not yet asked, 1 inside, 2 outside).
  std::vector<std::uint8_t> inside;
  std::vector<Entry> canvasScratch;
};

List& TheList() {
  static List list;
  return list;
}

std::uint64_t changes = 0;
std::uint64_t moves = 0;

std::uint64_t StructureVersion() { return changes + Transform::HierarchyVersion(); }

// In drawing order: a parent before its children, later siblings on top. The object's own
// graphics are not clipped by its mask.
void CollectTree(const GameObject& object, int mask, List& list, std::vector<Entry>& out) {
  if (!object.ActiveSelf()) return;
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->RaycastTarget() && graphic->IsActiveAndEnabled()) {
      out.push_back({Ref<Graphic>(graphic), mask});
    }
  }
  int inner = mask;
  if (const RectMask* live = RectMask::LiveOn(object)) {
    list.masks.push_back({Ref<RectMask>(const_cast<RectMask*>(live)), mask});
    inner = static_cast<int>(list.masks.size() - 1);
  }
  for (const auto& child : object.Children()) CollectTree(*child, inner, list, out);
}

void Rebuild(List& list) {
  list.entries.clear();
  list.masks.clear();
  const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    list.canvasScratch.clear();
    CollectTree((*it)->gameObject(), -1, list, list.canvasScratch);
    list.entries.insert(list.entries.end(), list.canvasScratch.rbegin(),
                        list.canvasScratch.rend());
  }
  list.builtFor = StructureVersion();
}

List& Current() {
  List& list = TheList();
  if (list.builtFor != StructureVersion()) Rebuild(list);
  return list;
}

bool InsideMasks(List& list, int mask, Vector2 point) {
  for (int m = mask; m >= 0; m = list.masks[static_cast<std::size_t>(m)].outer) {
    std::uint8_t& known = list.inside[static_cast<std::size_t>(m)];
    if (known == 0) {
      const RectMask* live = list.masks[static_cast<std::size_t>(m)].mask.Get();
      known = live && !live->ClipRectAsLaidOut().Contains(point) ? 2 : 1;
    }
    if (known == 2) return false;
  }
  return true;
}

}  // namespace

void MarkChanged() { ++changes; }

void MarkMoved() { ++moves; }

std::uint64_t Version() { return changes + moves + Transform::HierarchyVersion() +
                                 RectTransform::GeometryVersion(); }

void Collect(Vector2 screenPoint, std::vector<Graphic*>& out) {
  List& list = Current();
  list.inside.assign(list.masks.size(), 0);
  for (const Entry& entry : list.entries) {
    Graphic* graphic = entry.graphic.Get();
    // Checked again: the list is as of its build, the flags are as of now.
    if (!graphic || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled()) continue;
    if (!InsideMasks(list, entry.mask, screenPoint)) continue;
    if (graphic->Raycast(screenPoint)) out.push_back(graphic);
  }
}

std::size_t Count() { return Current().entries.size(); }

}  // namespace tuft::HitTargets
