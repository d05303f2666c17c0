/*
 * Lays out a group's children along one axis and can size the group to them. RectTransform's
 * refresh calls PlaceChildren on an active group, which lists the active children, fits nested
 * groups from the innermost outwards, sizes itself if asked, and then walks a cursor along the
 * axis. The settings are plain public members, so changes are found by comparison: enabled groups
 * stand in a shared list, and CheckSettings holds each one's settings against the copy in applied_
 * and marks those that differ.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

// Looks at each child's own active flag, not at its parents', so the list is the same while the
// group itself is hidden.
void ArrangedChildren(const GameObject& object, std::vector<RectTransform*>& children) {
  children.clear();
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
  }
}

std::vector<RectTransform*> ArrangedChildren(const GameObject& object) {
  std::vector<RectTransform*> children;
  ArrangedChildren(object, children);
  return children;
}

// Three children of 30 with spacing 5 and paddings of 20 in all give 20 + 90 + 10 = 120. Without
// children only the paddings remain.
float LengthOf(const std::vector<RectTransform*>& children, bool vertical, float paddings,
               float spacing) {
  float length = paddings;
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Arranged children are anchored at a point along the axis: their size delta is their length.
    const Vector2 size = children[i]->SizeDelta();
    length += vertical ? size.y : size.x;
    if (i > 0) length += spacing;
  }
  return length;
}

// The anchor fraction across the axis. Start is 0 in a column (left) but 1 in a row (top), because
// y grows upwards.
float AcrossAnchor(LayoutGroup::Alignment alignment, bool vertical) {
  switch (alignment) {
    case LayoutGroup::Alignment::Start:
      return vertical ? 0.0f : 1.0f;
    case LayoutGroup::Alignment::Center:
      return 0.5f;
    case LayoutGroup::Alignment::End:
      return vertical ? 1.0f : 0.0f;
  }
  return 0.5f;
}

LayoutGroup* FittingGroup(const RectTransform& rect) {
  auto* group = rect.gameObject().GetComponent<LayoutGroup>();
  return group && group->Enabled() && group->fitContent ? group : nullptr;
}

// Holds bare pointers: a group must leave in OnDisable before it is destroyed.
std::vector<LayoutGroup*>& LiveGroups() {
  static std::vector<LayoutGroup*> groups;
  return groups;
}

}  // namespace

// Of adds a RectTransform where the object has none.
void LayoutGroup::Awake() { RectTransform::Of(gameObject()); }

void LayoutGroup::OnEnable() {
  LiveGroups().push_back(this);
  // Taken as the baseline here, so the next CheckSettings does not mark the group a second time.
  applied_ = CurrentSettings();
  RectTransform::Of(gameObject()).MarkLayoutDirty();
}

void LayoutGroup::OnDisable() {
  auto& groups = LiveGroups();
  groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
  // Looked up without Of, which would add a rectangle to an object that has none.
  if (auto* rect = GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

// The values are matched to the members of Settings by position, so both lists must keep the same
// order. A setting left out of them would change without the group being arranged again.
LayoutGroup::Settings LayoutGroup::CurrentSettings() const {
  return {direction,   alignment,     spacing,       paddingLeft,  paddingRight,
          paddingTop,  paddingBottom, stretchAcross, fitContent};
}

void LayoutGroup::CheckSettings() {
  for (LayoutGroup* group : LiveGroups()) {
    const Settings current = group->CurrentSettings();
    if (current == group->applied_) continue;
    group->applied_ = current;
    RectTransform::Of(group->gameObject()).MarkLayoutDirty();
  }
}

// Sums the sizes as they stand. Nested groups are not fitted first, so a pending change inside one
// does not show here yet.
float LayoutGroup::ContentLength() const {
  const bool vertical = direction == Direction::Vertical;
  return LengthOf(ArrangedChildren(gameObject()), vertical,
                  vertical ? paddingTop + paddingBottom : paddingLeft + paddingRight, spacing);
}

void LayoutGroup::FitToContent() {
  std::vector<RectTransform*> children;
  ArrangedChildren(gameObject(), children);
  FitNested(children);
  SizeToContent(children);
}

// A child whose group does not fit its content is passed over with all below it: its size does not
// depend on them, and its own children are placed when the refresh reaches it.
void LayoutGroup::FitNested(const std::vector<RectTransform*>& children) {
  for (RectTransform* child : children) {
    if (LayoutGroup* nested = FittingGroup(*child)) nested->FitToContent();
  }
}

// Writes sizeDelta_ directly, since SetSizeDelta would mark the layout dirty and refresh the
// children in the middle of the pass. That leaves the geometry version to be raised here, when the
// size really changes.
void LayoutGroup::SizeToContent(const std::vector<RectTransform*>& children) {
  RectTransform& self = RectTransform::Of(gameObject());
  const bool vertical = direction == Direction::Vertical;
  Vector2 size = self.SizeDelta();
  const RectTransform* parent = self.ParentRect();
  const Vector2 parentSize = parent ? parent->Size() : Vector2{};
  const Vector2 span = self.AnchorMax() - self.AnchorMin();
  const float length = LengthOf(
      children, vertical, vertical ? paddingTop + paddingBottom : paddingLeft + paddingRight,
      spacing);
  // The size is the anchors' share of the parent plus the size delta, so that share comes off.
  // Content of 110 in a parent 400 high with anchors spanning 0.25 needs a delta of 110 - 100 =
  // 10.
  if (vertical) {
    size.y = length - parentSize.y * span.y;
  } else {
    size.x = length - parentSize.x * span.x;
  }
  if (size != self.sizeDelta_) RectTransform::GeometryChanged();
  self.sizeDelta_ = size;
}

// The refresh calls PlaceChildren only if the group is active and enabled.
void LayoutGroup::Arrange() { RectTransform::Of(gameObject()).RefreshTree(); }

void LayoutGroup::PlaceChildren() {
  applied_ = CurrentSettings();
  // Nested groups fit from lists of their own: this one holds still through the loop.
  ArrangedChildren(gameObject(), arranged_);
  const std::vector<RectTransform*>& children = arranged_;
  // Nested lists that fit their content take their sizes first: this list's length and the
  // places follow from them.
  FitNested(children);
  if (fitContent) SizeToContent(children);
  const bool vertical = direction == Direction::Vertical;
  const float across = AcrossAnchor(alignment, vertical);
  // The distance from the leading edge. With paddingTop 10, spacing 5 and a first child 30 high,
  // the second starts at 10 + 30 + 5 = 45, placed at y = -45.
  float cursor = vertical ? paddingTop : paddingLeft;
  for (RectTransform* child : children) {
    Vector2 size = child->SizeDelta();
    if (vertical) {
      // A stretched child has its pivot in the middle, so uneven paddings shift it by half their
      // difference: left 20 and right 10 give a size delta of -30 and x = 5, which leaves exactly
      // 20 and 10 free. The exact tests against 0 and 1 hold because AcrossAnchor returns those
      // very constants.
      const float x = stretchAcross ? (paddingLeft - paddingRight) / 2
                      : across == 0 ? paddingLeft
                      : across == 1 ? -paddingRight
                                    : (paddingLeft - paddingRight) / 2;
      if (stretchAcross) size.x = -(paddingLeft + paddingRight);
      // Both anchors and the pivot sit at the top along the axis, so the size delta is the child's
      // height and the position is its top edge. The subtree is refreshed after this loop, by the
      // caller.
      child->PlaceWithoutRefresh(stretchAcross ? Vector2{0, 1} : Vector2{across, 1},
                                 stretchAcross ? Vector2{1, 1} : Vector2{across, 1},
                                 {stretchAcross ? 0.5f : across, 1}, size, {x, -cursor});
      // Must follow the placing: it records the resulting local position, by which a later sync
      // notices that something else moved the child.
      child->RememberGroupPlacement();
      cursor += size.y + spacing;
    } else {
      const float y = stretchAcross ? (paddingBottom - paddingTop) / 2
                      : across == 1 ? -paddingTop
                      : across == 0 ? paddingBottom
                                    : (paddingBottom - paddingTop) / 2;
      if (stretchAcross) size.y = -(paddingTop + paddingBottom);
      // The same for a row, from the left edge, where the cursor runs in the direction of x and
      // needs no minus sign.
      child->PlaceWithoutRefresh(stretchAcross ? Vector2{0, 0} : Vector2{0, across},
                                 stretchAcross ? Vector2{0, 1} : Vector2{0, across},
                                 {0, stretchAcross ? 0.5f : across}, size, {cursor, y});
      child->RememberGroupPlacement();
      cursor += size.x + spacing;
    }
  }
}

TUFT_FIELDS(LayoutGroup, Component) {
  // These bind straight to the members, so a value set through them marks nothing by itself and
  // waits for CheckSettings.
  fields.Enum("direction", &LayoutGroup::direction,
              EnumNames<Direction>{{"Vertical", Direction::Vertical}, {"Horizontal", Direction::Horizontal}});
  fields.Enum("alignment", &LayoutGroup::alignment,
              EnumNames<Alignment>{{"Start", Alignment::Start}, {"Center", Alignment::Center}, {"End", Alignment::End}});
  fields.Field("spacing", &LayoutGroup::spacing).Unit("UI units");
  fields.Field("paddingLeft", &LayoutGroup::paddingLeft).Unit("UI units");
  fields.Field("paddingRight", &LayoutGroup::paddingRight).Unit("UI units");
  fields.Field("paddingTop", &LayoutGroup::paddingTop).Unit("UI units");
  fields.Field("paddingBottom", &LayoutGroup::paddingBottom).Unit("UI units");
  fields.Field("stretchAcross", &LayoutGroup::stretchAcross);
  fields.Field("fitContent", &LayoutGroup::fitContent);
}

}  // namespace tuft
