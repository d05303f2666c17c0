/*
 * Picks the layout for the window's shape and moves the interface's rectangles to match. The first
 * Apply with a real window size resolves inheritance between layouts and records the scene's own
 * values, which must happen before any rectangle is moved. Apply then tries candidates from the
 * widest down, applying one and measuring the field it leaves, until one is wide enough or none
 * remain. LateUpdate repeats this when the screen size or the field's rectangle differs from what
 * was last applied.
 */
#include "app/ScreenLayouts.h"

#include <algorithm>

#include "app/FieldCameraFit.h"
#include "app/InterfaceFit.h"
#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace tuft {

namespace {

// The first match wins if a layout places the same object twice. Callers pass a live target, so
// placements whose object was not found do not match.
const LayoutPlacement* PlacementOf(const ScreenLayout& layout, const RectTransform* target) {
  for (const LayoutPlacement& placement : layout.placements) {
    if (placement.target.Get() == target) return &placement;
  }
  return nullptr;
}

// A point given as fractions of `field` in fractions of `parent` (both screen rectangles).
Vector2 FieldToParent(Vector2 fraction, Rect field, Rect parent) {
  // With a field at x 100 and 400 wide in a parent at x 0 and 1000 wide, the fraction 0.5 is
  // screen x 300, which is 0.3 of the parent. A parent without width or height would divide by
  // zero, so the fraction is kept as it is on that axis.
  const float x = field.x + fraction.x * field.width;
  const float y = field.y + fraction.y * field.height;
  return {parent.width > 0 ? (x - parent.x) / parent.width : fraction.x,
          parent.height > 0 ? (y - parent.y) / parent.height : fraction.y};
}

}  // namespace

// The field's rectangle is compared as well as the screen size, because the field can move without
// a resize and placements relative to it must follow. Without a camera fit both rectangles are
// empty, and only the size counts.
void ScreenLayouts::LateUpdate() {
  const FieldCameraFit* fit = fieldFit.Get();
  const Rect field = fit ? fit->FieldScreenRect() : Rect{};
  if (Screen::Width() != appliedWidth_ || Screen::Height() != appliedHeight_ ||
      field != appliedField_) {
    Apply();
  }
}

// For an aspect of 1.6 and layouts with minAspect 0, 1.34 and 2, the result is 1.34, then 0. The
// stable sort keeps layouts with equal limits in data order. The pointers lead into `layouts`, so
// they hold only while that vector is not resized.
std::vector<const ScreenLayout*> ScreenLayouts::Candidates(float aspect) const {
  std::vector<const ScreenLayout*> fitting;
  for (const ScreenLayout& layout : layouts) {
    if (aspect >= layout.minAspect) fitting.push_back(&layout);
  }
  std::stable_sort(fitting.begin(), fitting.end(), [](const ScreenLayout* a, const ScreenLayout* b) {
    return a->minAspect > b->minAspect;
  });
  return fitting;
}

bool ScreenLayouts::FieldWideEnough(const ScreenLayout& layout) const {
  if (layout.minFieldWidth <= 0) return true;
  const FieldCameraFit* fit = fieldFit.Get();
  RectTransform* area = fit ? fit->area.Get() : nullptr;
  // Without a camera fit or an area there is nothing to measure, so the layout is accepted.
  if (!area) return true;
  const float units = area->Size().x;
  const float pixels = area->GetWorldRect().width;
  if (!(units > 0) || !(pixels > 0)) return false;
  // Converts the field's screen width into the area's units. An area of 1000 units across 500
  // pixels with a field of 300 pixels gives 600 units, enough for a limit of 600 but not for 650.
  return fit->FieldScreenRect().width * units / pixels >= layout.minFieldWidth;
}

void ScreenLayouts::ResolveBases() {
  // A base is resolved before the layouts based on it; one met again while its own base is being
  // resolved closes a circle.
  enum class State { Open, Resolving, Done };
  std::vector<State> states(layouts.size(), State::Open);
  auto indexOf = [this](const std::string& name) {
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      if (layouts[i].name == name) return i;
    }
    // The size of the list stands for "no such layout"; with repeated names the first one is
    // found.
    return layouts.size();
  };
  auto resolve = [&](auto& self, std::size_t index) -> void {
    if (states[index] != State::Open) return;
    states[index] = State::Resolving;
    ScreenLayout& layout = layouts[index];
    // A layout without a base gets its own index, which the tests below read as nothing to
    // inherit. A layout naming itself gets it too, and is told apart by its non-empty basedOn.
    const std::size_t base = layout.basedOn.empty() ? index : indexOf(layout.basedOn);
    // The base goes first so that it already holds what it inherits: with C based on B and B on A,
    // C receives A's placements through B. If A and B are based on each other, resolving A starts
    // B, which finds A still Resolving, is warned about and keeps its own; A then inherits from B
    // as usual.
    if (base != index && base != layouts.size()) self(self, base);
    if (base == layouts.size() || (base != index && states[base] != State::Done) ||
        (base == index && !layout.basedOn.empty())) {
      Log::Warning("[ScreenLayouts - Apply] The layout \"" + layout.name + "\" is based on \"" +
                   layout.basedOn + "\", which " +
                   (base == layouts.size() ? "is no layout" : "is based on it in turn") +
                   "; it keeps only its own placements.");
    } else if (base != index) {
      for (const LayoutPlacement& inherited : layouts[base].placements) {
        const bool placedHere =
            std::any_of(layout.placements.begin(), layout.placements.end(),
                        [&](const LayoutPlacement& own) { return own.path == inherited.path; });
        if (!placedHere) layout.placements.push_back(inherited);
      }
    }
    states[index] = State::Done;
  };
  for (std::size_t i = 0; i < layouts.size(); ++i) resolve(resolve, i);
}

void ScreenLayouts::RecordSceneValues() {
  recorded_ = true;
  // Must come before the loop, because inherited placements are copied without a target and get
  // theirs below, like the layout's own.
  ResolveBases();
  for (ScreenLayout& layout : layouts) {
    for (LayoutPlacement& placement : layout.placements) {
      GameObject* object = FindGameObject(placement.path);
      RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
      if (!rect) {
        Log::Warning("[ScreenLayouts - Apply] The layout \"" + layout.name + "\" places \"" +
                   placement.path + "\", which " +
                   (object ? "has no RectTransform." : "is not in the scene."));
        continue;
      }
      placement.target = rect;
      auto known = std::find_if(placed_.begin(), placed_.end(),
                                [rect](const Placed& p) { return p.target.Get() == rect; });
      // A rectangle placed by several layouts has one record, made at its first appearance, while
      // it still stands where the scene put it.
      if (known == placed_.end()) {
        placed_.push_back({rect, rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(),
                           rect->SizeDelta(), rect->AnchoredPosition()});
        known = placed_.end() - 1;
      }
      // The flags gather what any layout changes, not just this one. Place uses them to decide
      // whether a value goes back to the scene's or stays with the game.
      known->setsAnchors |= placement.anchorMin || placement.anchorMax;
      known->setsPivot |= placement.pivot.has_value();
      known->setsSize |= placement.sizeDelta.has_value();
      known->setsPosition |= placement.anchoredPosition.has_value();
    }
  }
}

void ScreenLayouts::Apply() {
  // The size is noted before the early return, so a window without area, such as a minimised one,
  // keeps the layout it had, and the next real size differs and triggers a new Apply.
  appliedWidth_ = Screen::Width();
  appliedHeight_ = Screen::Height();
  if (appliedWidth_ <= 0 || appliedHeight_ <= 0) return;
  if (!recorded_) RecordSceneValues();
  const std::vector<const ScreenLayout*> candidates =
      Candidates(static_cast<float>(appliedWidth_) / static_cast<float>(appliedHeight_));
  for (const ScreenLayout* layout : candidates) {
    // The field's width is known only once the layout is in place, so it is applied first and
    // judged afterwards. A rejected layout needs no undoing: the next one goes over the same
    // recorded rectangles.
    ApplyLayout(*layout);
    // The last one down stays, too narrow or not: some layout has to.
    if (FieldWideEnough(*layout)) break;
  }
}

// The order matters. Scale and parent-relative rectangles decide the room left for the field, the
// camera then fits the field into it, and only then is the field's rectangle known for placements
// relative to it.
void ScreenLayouts::ApplyLayout(const ScreenLayout& layout) {
  active_ = layout.name;
  if (InterfaceFit* fit = interfaceFit.Get()) {
    fit->SetFitAspect(layout.fitAspect);
    fit->SetMinimumScale(layout.minimumScale);
  }
  for (const Placed& placed : placed_) {
    Place(placed, layout, LayoutPlacement::Reference::Parent, {});
  }
  FieldCameraFit* fit = fieldFit.Get();
  if (fit) {
    fit->alignment = layout.fieldAlignment;
    fit->Fit();
  }
  appliedField_ = fit ? fit->FieldScreenRect() : Rect{};
  for (const Placed& placed : placed_) {
    Place(placed, layout, LayoutPlacement::Reference::Field, appliedField_);
  }
}

void ScreenLayouts::Place(const Placed& placed, const ScreenLayout& layout,
                          LayoutPlacement::Reference pass, Rect field) const {
  RectTransform* rect = placed.target.Get();
  if (!rect) return;
  const LayoutPlacement* placement = PlacementOf(layout, rect);
  const auto relativeTo = placement ? placement->relativeTo : LayoutPlacement::Reference::Parent;
  // A rectangle this layout does not mention counts as Parent, so it is handled in the first pass
  // and returns to the scene's values even if another layout tied it to the field.
  if (relativeTo != pass) return;
  // Values no layout changes stay as they are now: the game may be moving the object.
  auto pick = [placement](const std::optional<Vector2> LayoutPlacement::*value, bool anyLayout,
                          Vector2 scene, Vector2 now) {
    // The order of choice is the layout's value, then the scene's if some layout changes this
    // value, then the present one. If one layout sets sizeDelta and this one does not, the scene's
    // size comes back; a position no layout sets is left where the game moved it.
    if (placement && (placement->*value)) return *(placement->*value);
    return anyLayout ? scene : now;
  };
  Vector2 anchorMin = pick(&LayoutPlacement::anchorMin, placed.setsAnchors, placed.anchorMin,
                           rect->AnchorMin());
  Vector2 anchorMax = pick(&LayoutPlacement::anchorMax, placed.setsAnchors, placed.anchorMax,
                           rect->AnchorMax());
  if (relativeTo == LayoutPlacement::Reference::Field) {
    const RectTransform* parent = rect->ParentRect();
    // A rectangle without a parent gets an empty Rect, for which FieldToParent returns the
    // fractions unchanged.
    const Rect parentRect = parent ? const_cast<RectTransform*>(parent)->GetWorldRect() : Rect{};
    anchorMin = FieldToParent(anchorMin, field, parentRect);
    anchorMax = FieldToParent(anchorMax, field, parentRect);
  }
  const Vector2 pivot = pick(&LayoutPlacement::pivot, placed.setsPivot, placed.pivot, rect->Pivot());
  const Vector2 size =
      pick(&LayoutPlacement::sizeDelta, placed.setsSize, placed.sizeDelta, rect->SizeDelta());
  const Vector2 position = pick(&LayoutPlacement::anchoredPosition, placed.setsPosition,
                                placed.anchoredPosition, rect->AnchoredPosition());
  if (anchorMin == rect->AnchorMin() && anchorMax == rect->AnchorMax() && pivot == rect->Pivot() &&
      size == rect->SizeDelta() && position == rect->AnchoredPosition()) {
    return;
  }
  rect->Place(anchorMin, anchorMax, pivot, size, position);
}

TUFT_FIELDS(ScreenLayouts, Component) {
  fields.Field("fieldFit", &ScreenLayouts::fieldFit);
  fields.Field("interfaceFit", &ScreenLayouts::interfaceFit);
  fields.Field("layouts", &ScreenLayouts::layouts);
}

}  // namespace tuft
