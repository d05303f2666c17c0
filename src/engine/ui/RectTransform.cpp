#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HitTargets.h"
#include "engine/ui/LayoutGroup.h"

namespace tuft {
namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vector2 Mul2(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Rectangles of objects active in a loaded scene: the ones SyncWithHierarchy watches. Each entry
// repeats what the watch compares, so an unchanged rectangle costs one look at its object.
struct WatchedRect {
  RectTransform* rect;
  const GameObject* object;
  const GameObject* parent;  // the parent when last seen
  bool placedByGroup;        // its sibling place and position count too
};

std::vector<WatchedRect>& LiveRects() {
  static std::vector<WatchedRect> rects;
  return rects;
}

// The live rectangles a layout group placed: the only ones whose place can change between two
// syncs while no object changes its parent or sibling place through its Transform.
std::vector<RectTransform*>& GroupPlacedRects() {
  static std::vector<RectTransform*> rects;
  return rects;
}

// The hierarchy version the last sync saw; a parent changes only where the version grows.
std::uint64_t syncedHierarchy = ~std::uint64_t{0};

std::uint64_t geometryVersion = 0;

LayoutGroup* EnabledGroup(const RectTransform& rect) {
  auto* group = rect.GetComponent<LayoutGroup>();
  return group && group->Enabled() ? group : nullptr;
}

}  // namespace

RectTransform::~RectTransform() { Unregister(); }

void RectTransform::Awake() { MarkActivation(); }

void RectTransform::OnEnable() {
  if (book_.liveSlot < 0) {
    book_.liveSlot = static_cast<int>(LiveRects().size());
    LiveRects().push_back({this, &gameObject(), nullptr, book_.placedByGroup});
    WatchGroupPlacement();
  }
  RememberPlace();
  MarkActivation();
  HitTargets::MarkChanged();
}

void RectTransform::OnDisable() {
  HitTargets::MarkChanged();
  Unregister();
  // Moved away and switched off before a pass saw the move: the old parent still counts it.
  if (RectTransform* previous = book_.parentRect.Get(); previous && previous != ParentRect()) {
    previous->MarkLayoutDirty();
  }
  MarkActivation();
}

void RectTransform::Unregister() {
  if (book_.liveSlot < 0) return;
  auto& rects = LiveRects();
  const auto slot = static_cast<std::size_t>(book_.liveSlot);
  rects[slot] = rects.back();
  rects[slot].rect->book_.liveSlot = book_.liveSlot;
  rects.pop_back();
  book_.liveSlot = -1;
  WatchGroupPlacement();
}

void RectTransform::WatchGroupPlacement() {
  const bool watch = book_.liveSlot >= 0 && book_.placedByGroup;
  auto& placed = GroupPlacedRects();
  if (watch == (book_.groupSlot >= 0)) return;
  if (watch) {
    book_.groupSlot = static_cast<int>(placed.size());
    placed.push_back(this);
    return;
  }
  const auto slot = static_cast<std::size_t>(book_.groupSlot);
  placed[slot] = placed.back();
  placed[slot]->book_.groupSlot = book_.groupSlot;
  placed.pop_back();
  book_.groupSlot = -1;
}

std::uint64_t RectTransform::GeometryVersion() { return geometryVersion; }

void RectTransform::GeometryChanged() { ++geometryVersion; }

void RectTransform::MarkLayoutDirty() {
  GeometryChanged();
  Mark();
}

void RectTransform::MarkActivation() {
  // Showing or hiding a rectangle changes no rectangle's geometry unless a group places it.
  if (Mark()) GeometryChanged();
}

bool RectTransform::Mark() {
  // A group places its children and may fit itself to them: what changes here moves the
  // siblings, and through a fitting group its parent's children too.
  RectTransform* target = this;
  while (RectTransform* parent = target->ParentRect()) {
    LayoutGroup* group = EnabledGroup(*parent);
    if (!group) break;
    // The rectangles on the way lie below the target, whose refresh reaches them: marked, they
    // are laid out again even where their size stayed.
    target->book_.dirty = true;
    target = parent;
    if (!group->fitContent) break;
  }
  const bool known = target->book_.dirty || target->book_.dirtyBelow;
  target->book_.dirty = true;
  if (!known) target->MarkAncestors();
  return target != this;
}

void RectTransform::MarkAncestors() {
  if (!HasOwner()) return;
  RectTransform* child = this;
  for (GameObject* o = gameObject().Parent(); o; o = o->Parent()) {
    auto* rect = o->GetComponent<RectTransform>();
    if (!rect) continue;
    const bool known = rect->book_.dirty || rect->book_.dirtyBelow;
    rect->book_.markedBelow.emplace_back(child);
    rect->book_.dirtyBelow = true;
    // Every marked rectangle is listed with the rectangle above it already.
    if (known) return;
    child = rect;
  }
}

void RectTransform::RememberPlace() {
  GameObject* parent = gameObject().Parent();
  book_.parent = parent;
  book_.parentRect = ParentRect();
  if (book_.liveSlot >= 0) LiveRects()[static_cast<std::size_t>(book_.liveSlot)].parent = parent;
  RememberSiblingIndex();
}

void RectTransform::RememberSiblingIndex() {
  const GameObject* parent = gameObject().Parent();
  if (!parent) {
    book_.siblingIndex = 0;
    return;
  }
  const auto& siblings = parent->Children();
  if (book_.siblingIndex < siblings.size() && siblings[book_.siblingIndex].get() == &gameObject()) {
    return;
  }
  book_.siblingIndex = 0;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &gameObject()) book_.siblingIndex = i;
  }
}

void RectTransform::SetPlacedByGroup(bool placed) {
  book_.placedByGroup = placed;
  if (book_.liveSlot >= 0) {
    LiveRects()[static_cast<std::size_t>(book_.liveSlot)].placedByGroup = placed;
  }
  WatchGroupPlacement();
}

bool RectTransform::PlaceUnchanged() const {
  const GameObject& self = gameObject();
  const GameObject* parent = self.Parent();
  if (parent != book_.parent) return false;
  if (!book_.placedByGroup) return true;
  if (parent) {
    const auto& siblings = parent->Children();
    if (book_.siblingIndex >= siblings.size() || siblings[book_.siblingIndex].get() != &self) {
      return false;
    }
  }
  const Vector3 local = transform().LocalPosition();
  return local.x == book_.placedLocal.x && local.y == book_.placedLocal.y;
}

void RectTransform::CheckPlace() {
  const GameObject& self = gameObject();
  const GameObject* parent = self.Parent();
  bool moved = parent != book_.parent;
  // The order of siblings counts only for those a layout group places.
  if (!moved && parent && book_.placedByGroup) {
    const auto& siblings = parent->Children();
    moved = book_.siblingIndex >= siblings.size() || siblings[book_.siblingIndex].get() != &self;
  }
  if (moved) {
    RectTransform* previous = book_.parentRect.Get();
    RememberPlace();
    if (previous && previous != book_.parentRect.Get()) previous->MarkLayoutDirty();
    // Marks made before the move were announced to the old ancestors: tell the new ones.
    book_.dirty = false;
    book_.dirtyBelow = false;
    MarkLayoutDirty();
    return;
  }
  if (book_.placedByGroup) {
    const Vector3 local = transform().LocalPosition();
    if (local.x != book_.placedLocal.x || local.y != book_.placedLocal.y) {
      SetPlacedByGroup(false);
      MarkLayoutDirty();
    }
  }
}

void RectTransform::RememberGroupPlacement() {
  const Vector3 local = transform().LocalPosition();
  RememberSiblingIndex();
  SetPlacedByGroup(true);
  book_.placedLocal = {local.x, local.y};
}

void RectTransform::SyncWithHierarchy() {
  // With no object moved to another parent or sibling place since the last sync, only the rows a
  // group placed can have moved; while none has, the walk below would mark nothing.
  const std::uint64_t hierarchy = Transform::HierarchyVersion();
  if (hierarchy == syncedHierarchy) {
    const auto& placed = GroupPlacedRects();
    bool unchanged = true;
    for (std::size_t i = 0; i < placed.size() && unchanged; ++i) {
      unchanged = placed[i]->PlaceUnchanged();
    }
    if (unchanged) {
      LayoutGroup::CheckSettings();
      return;
    }
  }
  syncedHierarchy = hierarchy;
  // Index loop: marking never adds or removes live rectangles.
  auto& rects = LiveRects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const WatchedRect& watched = rects[i];
    if (watched.placedByGroup || watched.object->Parent() != watched.parent) {
      watched.rect->CheckPlace();
    }
  }
  LayoutGroup::CheckSettings();
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return *object.AddComponent<RectTransform>();
}

const RectTransform::Ancestry& RectTransform::Ancestors() const {
  const std::uint64_t hierarchy = Transform::HierarchyVersion();
  const std::uint64_t structure = GameObject::StructureVersion();
  if (ancestry_.hierarchy == hierarchy && ancestry_.structure == structure) return ancestry_;
  GameObject* parent = gameObject().Parent();
  ancestry_.parent = parent ? parent->GetComponent<RectTransform>() : nullptr;
  ancestry_.outermost = nullptr;
  ancestry_.chain.clear();
  for (GameObject* o = &gameObject(); o; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Canvas>()) ancestry_.outermost = canvas;
    if (auto* rect = o->GetComponent<RectTransform>()) ancestry_.chain.push_back(rect);
  }
  ancestry_.hierarchy = hierarchy;
  ancestry_.structure = structure;
  return ancestry_;
}

RectTransform* RectTransform::ParentRect() const {
  if (!HasOwner()) return nullptr;
  return Ancestors().parent;
}

Canvas* RectTransform::RootCanvas() const {
  if (!HasOwner()) return nullptr;
  return Ancestors().outermost;
}

Vector2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  return SizeIn(parent ? parent->Size() : Vector2{});
}

Rect RectTransform::GetRect() const {
  Vector2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ComputeAnchorReference() const {
  const RectTransform* parent = ParentRect();
  return AnchorReferenceIn(parent, parent ? parent->Size() : Vector2{});
}

Vector2 RectTransform::AnchorReferenceIn(const RectTransform* parent, Vector2 parentSize) const {
  if (!parent) return {};
  Vector2 anchor = Lerp2(anchorMin_, anchorMax_, pivot_);
  return Mul2(anchor - parent->Pivot(), parentSize);
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
  return Mul2(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::ApplyAnchorReference() { ApplyReference(ComputeAnchorReference()); }

void RectTransform::ApplyReference(Vector2 reference) {
  if (reference == anchorReference_ || !HasOwner()) return;
  Vector3 local = transform().LocalPosition();
  local.x += reference.x - anchorReference_.x;
  local.y += reference.y - anchorReference_.y;
  transform().SetLocalPosition(local);
  anchorReference_ = reference;
}

Vector2 RectTransform::AnchoredPosition() const {
  if (!HasOwner()) return {};
  Vector3 local = transform().LocalPosition();
  return Vector2{local.x, local.y} - anchorReference_;
}

void RectTransform::SetAnchoredPositionRaw(Vector2 position) {
  if (!HasOwner()) return;
  Vector3 local = transform().LocalPosition();
  transform().SetLocalPosition(
      {anchorReference_.x + position.x, anchorReference_.y + position.y, local.z});
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  ApplyAnchorReference();
  SetAnchoredPositionRaw(position);
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax_); }

void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
  if (anchorMin != anchorMin_ || anchorMax != anchorMax_) MarkLayoutDirty();
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  ApplyAnchorReference();
  RefreshChildren();
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (pivot != pivot_) MarkLayoutDirty();
  pivot_ = pivot;
  ApplyAnchorReference();
  RefreshChildren();
}

void RectTransform::SetSizeDelta(Vector2 size) {
  if (size != sizeDelta_) MarkLayoutDirty();
  sizeDelta_ = size;
  RefreshChildren();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul2(sizeDelta_, pivot_); }

Vector2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + Mul2(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  ApplyAnchorReference();
  Vector2 change = offset - OffsetMin();
  Vector2 anchored = AnchoredPosition() + Mul2(change, Vector2{1, 1} - pivot_);
  if (change != Vector2{}) MarkLayoutDirty();
  sizeDelta_ = sizeDelta_ - change;
  SetAnchoredPositionRaw(anchored);
  RefreshChildren();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  ApplyAnchorReference();
  Vector2 change = offset - OffsetMax();
  Vector2 anchored = AnchoredPosition() + Mul2(change, pivot_);
  if (change != Vector2{}) MarkLayoutDirty();
  sizeDelta_ = sizeDelta_ + change;
  SetAnchoredPositionRaw(anchored);
  RefreshChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* parent = ParentRect();
  Vector2 parentSize = parent ? parent->Size() : Vector2{};
  const Vector2 before = sizeDelta_;
  if (axis == Axis::Horizontal) {
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  if (sizeDelta_ != before) MarkLayoutDirty();
  RefreshChildren();
}

void RectTransform::Stretch() {
  MarkLayoutDirty();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  ApplyAnchorReference();
  SetAnchoredPositionRaw({0, 0});
  RefreshChildren();
}

void RectTransform::Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                          Vector2 anchoredPosition) {
  MarkLayoutDirty();
  PlaceWithoutRefresh(anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition);
  RefreshChildren();
}

void RectTransform::PlaceWithoutRefresh(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                        Vector2 sizeDelta, Vector2 anchoredPosition) {
  if (anchorMin != anchorMin_ || anchorMax != anchorMax_ || pivot != pivot_ ||
      sizeDelta != sizeDelta_) {
    GeometryChanged();
  }
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  ApplyAnchorReference();
  SetAnchoredPositionRaw(anchoredPosition);
}

void RectTransform::RefreshChildren() {
  if (HasOwner()) RefreshNodesBelow(gameObject(), this, Size(), true);
}

void RectTransform::RefreshTree() {
  const RectTransform* parent = ParentRect();
  RefreshNode(parent, parent ? parent->Size() : Vector2{}, true);
}

// Sizes pass down the tree, so a refresh costs a visit per object however deep it is.
void RectTransform::RefreshNode(const RectTransform* parent, Vector2 parentSize, bool full) {
  const bool marked = book_.dirty || book_.dirtyBelow;
  book_.dirty = false;
  book_.dirtyBelow = false;
  book_.markedBelow.clear();
  ApplyReference(AnchorReferenceIn(parent, parentSize));
  if (!HasOwner()) return;
  const Vector2 size = SizeIn(parentSize);
  // The children stand relative to this rectangle's size and pivot alone, and every change below
  // marks its way up here: one row moved by its list keeps its subtree.
  if (!full && !marked && book_.laidOut && size == book_.laidOutSize &&
      pivot_ == book_.laidOutPivot) {
    return;
  }
  if (auto* group = GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) {
    group->PlaceChildren();
  }
  // A group that fits its content has just sized itself.
  book_.laidOut = true;
  book_.laidOutSize = SizeIn(parentSize);
  book_.laidOutPivot = pivot_;
  RefreshNodesBelow(gameObject(), this, book_.laidOutSize, full);
}

void RectTransform::RefreshNodesBelow(GameObject& object, const RectTransform* rect, Vector2 size,
                                      bool full) {
  for (const auto& child : object.Children()) {
    if (auto* childRect = child->GetComponent<RectTransform>()) {
      childRect->RefreshNode(rect, size, full);
    } else {
      // An object without a rectangle passes none on, but its children still need their pass.
      RefreshNodesBelow(*child, nullptr, {}, full);
    }
  }
}

void RectTransform::RefreshDirty() {
  if (book_.dirty) {
    const RectTransform* parent = ParentRect();
    RefreshNode(parent, parent ? parent->Size() : Vector2{}, false);
    return;
  }
  if (!book_.dirtyBelow) return;
  book_.dirtyBelow = false;
  std::vector<Ref<RectTransform>> marked;
  marked.swap(book_.markedBelow);
  for (const Ref<RectTransform>& entry : marked) {
    // One that has moved out from under this rectangle is refreshed where it is now.
    RectTransform* rect = entry.Get();
    if (rect && rect->HasOwner() && rect->transform().IsChildOf(transform())) rect->RefreshDirty();
  }
}

void RectTransform::RefreshChain() {
  if (!HasOwner()) return;
  // A copy: the layout pass below may add rectangles, which makes the lookup again.
  const Ancestry& found = Ancestors();
  const std::vector<RectTransform*> chain = found.chain;
  Canvas* canvas = found.outermost;
  if (canvas && canvas->IsRootCanvas()) canvas->LayOutMarked();
  // The chain itself may have moved to another parent since the last pass.
  const RectTransform* parent = nullptr;
  Vector2 parentSize{};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    RectTransform* rect = *it;
    if (parent && rect->gameObject().Parent() != &parent->gameObject()) parent = nullptr;
    if (!parent) parentSize = {};
    rect->ApplyReference(rect->AnchorReferenceIn(parent, parentSize));
    parentSize = rect->SizeIn(parentSize);
    parent = rect;
  }
}

void RectTransform::CornersAsLaidOut(Vector3 (&corners)[4]) const {
  Rect r = GetRect();
  const Transform& t = transform();
  corners[0] = t.TransformPoint({r.XMin(), r.YMin(), 0});
  corners[1] = t.TransformPoint({r.XMin(), r.YMax(), 0});
  corners[2] = t.TransformPoint({r.XMax(), r.YMax(), 0});
  corners[3] = t.TransformPoint({r.XMax(), r.YMin(), 0});
}

Rect RectTransform::WorldRectAsLaidOut() const {
  Vector3 corners[4];
  CornersAsLaidOut(corners);
  float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
  for (const Vector3& c : corners) {
    xMin = std::min(xMin, c.x);
    xMax = std::max(xMax, c.x);
    yMin = std::min(yMin, c.y);
    yMax = std::max(yMax, c.y);
  }
  return Rect::MinMax(xMin, yMin, xMax, yMax);
}

bool RectTransform::ContainsAsLaidOut(Vector2 screenPoint) const {
  const Transform& t = transform();
  Vector3 scale = t.LossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  Vector3 local = t.InverseTransformPoint({screenPoint.x, screenPoint.y, t.Position().z});
  return GetRect().Contains({local.x, local.y});
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) {
  RefreshChain();
  CornersAsLaidOut(corners);
}

Rect RectTransform::GetWorldRect() {
  RefreshChain();
  return WorldRectAsLaidOut();
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
  RefreshChain();
  return ContainsAsLaidOut(screenPoint);
}

TUFT_FIELDS(RectTransform, Component) {
  fields.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      .Unit("fraction 0..1 of the parent");
  fields.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      .Unit("fraction 0..1 of the parent");
  fields.Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Unit("fraction 0..1 of the rectangle");
  fields.Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
      .Unit("UI units added to the anchors' span");
  fields
      .Property("anchoredPosition", &RectTransform::AnchoredPosition,
                &RectTransform::SetAnchoredPosition)
      .Unit("UI units from the anchors to the pivot");
}

}  // namespace tuft
