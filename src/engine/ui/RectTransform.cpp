#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace tuft {
namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vector2 Mul2(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// An object without a rectangle passes none on, but its children still need their own pass.
void RefreshBelow(GameObject& object) {
  for (const auto& child : object.Children()) {
    if (auto* rect = child->GetComponent<RectTransform>()) {
      rect->RefreshTree();
    } else {
      RefreshBelow(*child);
    }
  }
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
  if (!HasOwner()) return nullptr;
  GameObject* parent = gameObject().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  if (!HasOwner()) return nullptr;
  Canvas* outermost = nullptr;
  for (GameObject* o = &gameObject(); o; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Canvas>()) outermost = canvas;
  }
  return outermost;
}

Vector2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  Vector2 parentSize = parent ? parent->Size() : Vector2{};
  return Mul2(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::GetRect() const {
  Vector2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ComputeAnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {};
  Vector2 anchor = Lerp2(anchorMin_, anchorMax_, pivot_);
  return Mul2(anchor - parent->Pivot(), parent->Size());
}

void RectTransform::ApplyAnchorReference() {
  Vector2 reference = ComputeAnchorReference();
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

void RectTransform::SetAnchorMin(Vector2 anchor) {
  anchorMin_ = anchor;
  ApplyAnchorReference();
  RefreshChildren();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  anchorMax_ = anchor;
  ApplyAnchorReference();
  RefreshChildren();
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  ApplyAnchorReference();
  RefreshChildren();
}

void RectTransform::SetPivot(Vector2 pivot) {
  pivot_ = pivot;
  ApplyAnchorReference();
  RefreshChildren();
}

void RectTransform::SetSizeDelta(Vector2 size) {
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
  sizeDelta_ = sizeDelta_ - change;
  SetAnchoredPositionRaw(anchored);
  RefreshChildren();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  ApplyAnchorReference();
  Vector2 change = offset - OffsetMax();
  Vector2 anchored = AnchoredPosition() + Mul2(change, pivot_);
  sizeDelta_ = sizeDelta_ + change;
  SetAnchoredPositionRaw(anchored);
  RefreshChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* parent = ParentRect();
  Vector2 parentSize = parent ? parent->Size() : Vector2{};
  if (axis == Axis::Horizontal) {
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  RefreshChildren();
}

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  ApplyAnchorReference();
  SetAnchoredPositionRaw({0, 0});
  RefreshChildren();
}

void RectTransform::Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                          Vector2 anchoredPosition) {
  PlaceWithoutRefresh(anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition);
  RefreshChildren();
}

void RectTransform::PlaceWithoutRefresh(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                        Vector2 sizeDelta, Vector2 anchoredPosition) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  ApplyAnchorReference();
  SetAnchoredPositionRaw(anchoredPosition);
}

void RectTransform::RefreshChildren() {
  if (HasOwner()) RefreshBelow(gameObject());
}

void RectTransform::RefreshTree() {
  ApplyAnchorReference();
  if (!HasOwner()) return;
  if (auto* group = GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) {
    group->PlaceChildren();
  }
  RefreshChildren();
}

void RectTransform::RefreshChain() {
  if (!HasOwner()) return;
  std::vector<RectTransform*> chain;
  Canvas* canvas = nullptr;
  for (GameObject* o = &gameObject(); o; o = o->Parent()) {
    if (auto* c = o->GetComponent<Canvas>()) canvas = c;
    if (auto* rect = o->GetComponent<RectTransform>()) chain.push_back(rect);
  }
  if (canvas && canvas->FitToScreen()) {
    canvas->LayOut();
    return;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyAnchorReference();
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

}  // namespace tuft
