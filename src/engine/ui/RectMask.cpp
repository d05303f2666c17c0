/*
 * Keeps a list of the enabled masks and works out the boxes they clip to. Enabling and disabling
 * update the list and tell HitTargets of the change; LiveOn searches that list, while ClipAbove
 * walks up the parents and asks their components instead.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HitTargets.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

// Few at a time: a list beats looking through every visited object's components.
std::vector<const RectMask*>& LiveMasks() {
  static std::vector<const RectMask*> masks;
  return masks;
}

}  // namespace

const RectMask* RectMask::LiveOn(const GameObject& object) {
  for (const RectMask* mask : LiveMasks()) {
    if (&mask->gameObject() == &object) return mask;
  }
  return nullptr;
}

void RectMask::OnEnable() {
  LiveMasks().push_back(this);
  HitTargets::MarkChanged();
}

void RectMask::OnDisable() {
  HitTargets::MarkChanged();
  auto& masks = LiveMasks();
  masks.erase(std::remove(masks.begin(), masks.end(), this), masks.end());
}

Rect RectMask::ClipRectAsLaidOut() const {
  auto* rect = GetComponent<RectTransform>();
  // Without a RectTransform the box is empty, at the origin.
  return rect ? rect->WorldRectAsLaidOut() : Rect{};
}

std::optional<Rect> RectMask::ClipAbove(const GameObject& object) {
  std::optional<Rect> clip;
  for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
    auto* mask = o->GetComponent<RectMask>();
    if (!mask || !mask->Enabled()) continue;
    const Rect box = mask->ClipRectAsLaidOut();
    // The first mask found sets the box and later ones shrink it. No value means no mask, which
    // differs from a box of zero size.
    clip = clip ? Intersect(*clip, box) : box;
  }
  return clip;
}

Rect RectMask::Intersect(const Rect& a, const Rect& b) {
  const float xMin = std::max(a.XMin(), b.XMin());
  const float yMin = std::max(a.YMin(), b.YMin());
  const float xMax = std::min(a.XMax(), b.XMax());
  const float yMax = std::min(a.YMax(), b.YMax());
  // Boxes that only touch count as apart: 0..10 and 10..20 give zero size. No negative size gets
  // out.
  if (xMax <= xMin || yMax <= yMin) return {a.x, a.y, 0, 0};
  return Rect::MinMax(xMin, yMin, xMax, yMax);
}

void RectMask::Awake() { RectTransform::Of(gameObject()); }

TUFT_FIELDS(RectMask, Component) {}

}  // namespace tuft
