/*
 * Scrolls a content rectangle inside its parent, the viewport, by changing the content's local
 * position. Drags, wheel steps and the position setters work out a target and pass it to
 * MoveContent, which measures, clamps, moves and reports at once. LateUpdate runs the glide after
 * a drag and pulls the content back into range when sizes change, skipping the frame while a
 * remembered key shows that nothing moved. Both paths share the velocity and the last reported
 * position, so listeners hear only of real changes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/HitTargets.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

// Below this speed (content units per second) a glide has ended.
constexpr float kRestingSpeed = 1;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

// Measure needs a rectangle on this object as the viewport, so one is added when there is none.
void ScrollRect::Awake() { RectTransform::Of(gameObject()); }

void ScrollRect::SetContent(RectTransform* content) {
  if (content && (!HasOwner() || content->gameObject().Parent() != &gameObject())) {
    Log::Error("[ScrollRect - SetContent] '" + content->gameObject().Path() +
               "' is not a direct child of the viewport" +
               (HasOwner() ? " '" + gameObject().Path() + "'" : std::string()) +
               ": make the content a child of the object with the ScrollRect.");
    return;
  }
  content_ = content;
  velocity_ = {};
  // Normalized positions lie in 0 to 1, so -1 matches none of them and the next Report reaches the
  // listeners.
  reported_ = {-1, -1};
  restKnown_ = false;
}

// Fills the viewport's rectangle and the content's box, both in the viewport's local space; on
// false the bounds are not to be used.
bool ScrollRect::Measure(Bounds& bounds) const {
  RectTransform* content = content_.Get();
  if (!HasOwner() || !content) return false;
  // Scroll positions count from the layout as it stands, the content's size included.
  content->RefreshChain();
  auto* viewport = GetComponent<RectTransform>();
  if (!viewport) return false;
  const Vector3 local = content->transform().LocalPosition();
  const Vector3 scale = content->transform().LocalScale();
  const Rect r = content->GetRect();
  bounds.view = viewport->GetRect();
  bounds.contentPosition = {local.x, local.y};
  // The rectangle is relative to the content's pivot, so scaling it and adding the local position
  // gives the box. A negative scale swaps the edges, hence the min and max.
  bounds.content = Rect::MinMax(local.x + std::min(r.XMin() * scale.x, r.XMax() * scale.x),
                                local.y + std::min(r.YMin() * scale.y, r.YMax() * scale.y),
                                local.x + std::max(r.XMin() * scale.x, r.XMax() * scale.x),
                                local.y + std::max(r.YMin() * scale.y, r.YMax() * scale.y));
  return true;
}

// Limits a content position so that no gap opens at an edge while the content is larger than the
// view. With the view's top at 50, its height 100, and content 300 high whose top is at 80 for
// position 30, `top` is 0 and y may run from 0 to 200. Smaller content has range 0 and is held at
// the top left. An axis that is switched off passes through unchanged.
Vector2 ScrollRect::Clamp(const Bounds& b, Vector2 position) const {
  Vector2 result = position;
  if (vertical) {
    const float range = std::max(0.0f, b.content.height - b.view.height);
    const float top = b.contentPosition.y - (b.content.YMax() - b.view.YMax());
    result.y = std::clamp(position.y, top, top + range);
  }
  if (horizontal) {
    const float range = std::max(0.0f, b.content.width - b.view.width);
    const float left = b.contentPosition.x + (b.view.XMin() - b.content.XMin());
    result.x = std::clamp(position.x, left - range, left);
  }
  return result;
}

// Gives 0 at the left and 1 at the top. Content 300 high in a view of 100, with its top 50 above
// the view's, yields 1 - 50 / 200 = 0.75. Content that fits counts as left and top, which also
// avoids dividing by zero.
Vector2 ScrollRect::Normalized(const Bounds& b) const {
  const float rangeX = b.content.width - b.view.width;
  const float rangeY = b.content.height - b.view.height;
  const float x = rangeX > 0 ? (b.view.XMin() - b.content.XMin()) / rangeX : 0.0f;
  const float y = rangeY > 0 ? 1 - (b.content.YMax() - b.view.YMax()) / rangeY : 1.0f;
  return {Clamp01(x), Clamp01(y)};
}

void ScrollRect::MoveContent(Vector2 position) {
  Bounds bounds;
  if (!Measure(bounds)) return;
  PlaceContent(bounds, Clamp(bounds, position));
}

void ScrollRect::PlaceContent(Bounds& bounds, Vector2 position) {
  MoveMeasured(bounds, position);
  Report(bounds);
}

void ScrollRect::MoveMeasured(Bounds& bounds, Vector2 position) {
  const Vector2 shift = position - bounds.contentPosition;
  if (shift != Vector2{}) {
    Transform& t = content_->transform();
    const Vector3 local = t.LocalPosition();
    t.SetLocalPosition({position.x, position.y, local.z});
    // The rows under a still pointer change.
    HitTargets::MarkMoved();
    // The measured bounds follow the move, so Report can use them without measuring again.
    bounds.contentPosition = position;
    bounds.content.x += shift.x;
    bounds.content.y += shift.y;
  }
}

void ScrollRect::Report(const Bounds& bounds) {
  const Vector2 normalized = Normalized(bounds);
  if (normalized == reported_) return;
  // Stored before the listeners run, so one that moves the content again is compared with this
  // value, not the previous one.
  reported_ = normalized;
  onValueChanged.Invoke(normalized);
}

float ScrollRect::NormalizedPosition() const {
  Bounds bounds;
  return Measure(bounds) ? Normalized(bounds).y : 1.0f;
}

float ScrollRect::HorizontalNormalizedPosition() const {
  Bounds bounds;
  return Measure(bounds) ? Normalized(bounds).x : 0.0f;
}

// Inverse of Normalized for y: with `top` 0 and range 200, 0.75 puts the content at 50. Any glide
// ends first, or it would carry the content on from there.
void ScrollRect::SetNormalizedPosition(float position) {
  Bounds b;
  if (!Measure(b)) return;
  StopMovement();
  const float range = std::max(0.0f, b.content.height - b.view.height);
  const float top = b.contentPosition.y - (b.content.YMax() - b.view.YMax());
  MoveContent({b.contentPosition.x, top + (1 - Clamp01(position)) * range});
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  Bounds b;
  if (!Measure(b)) return;
  StopMovement();
  const float range = std::max(0.0f, b.content.width - b.view.width);
  const float left = b.contentPosition.x + (b.view.XMin() - b.content.XMin());
  MoveContent({left - Clamp01(position) * range, b.contentPosition.y});
}

void ScrollRect::StopMovement() { velocity_ = {}; }

bool ScrollRect::ScrollIntoView(const RectTransform& target) {
  RectTransform* content = content_.Get();
  if (!content || !HasOwner() || !target.HasOwner() ||
      !target.transform().IsChildOf(content->transform())) {
    return false;
  }
  Bounds b;
  if (!Measure(b)) return false;
  // CornersAsLaidOut does no layout itself, so the target has to be brought up to date first.
  const_cast<RectTransform&>(target).RefreshChain();
  Vector3 corners[4];
  target.CornersAsLaidOut(corners);
  const Transform& view = transform();
  Vector3 low = view.InverseTransformPoint(corners[0]);
  Vector3 high = low;
  for (const Vector3& corner : corners) {
    const Vector3 p = view.InverseTransformPoint(corner);
    low = {std::min(low.x, p.x), std::min(low.y, p.y), 0};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), 0};
  }
  Vector2 shift{};
  if (vertical) {
    // A target taller than the view shows its top. Otherwise the shift is the smallest that
    // reveals it: in a view from -50 to 50, a top at 80 gives -30 and a bottom at -90 gives 40.
    // MoveContent still clamps the result.
    if (high.y - low.y > b.view.height || high.y > b.view.YMax()) {
      shift.y = b.view.YMax() - high.y;
    } else if (low.y < b.view.YMin()) {
      shift.y = b.view.YMin() - low.y;
    }
  }
  if (horizontal) {
    if (high.x - low.x > b.view.width || low.x < b.view.XMin()) {
      shift.x = b.view.XMin() - low.x;
    } else if (high.x > b.view.XMax()) {
      shift.x = b.view.XMax() - high.x;
    }
  }
  StopMovement();
  MoveContent(b.contentPosition + shift);
  return true;
}

// The search starts at the parent, so a ScrollRect on the object itself is not returned, and
// disabled ones are passed over.
ScrollRect* ScrollRect::Enclosing(const GameObject& object) {
  for (GameObject* o = object.Parent(); o; o = o->Parent()) {
    if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->Enabled()) return scroll;
  }
  return nullptr;
}

// Drags are measured in the viewport's own units, so its scale on screen does not change how
// closely the content follows the pointer.
Vector2 ScrollRect::ToViewport(Vector2 screenPoint) const {
  const Transform& t = transform();
  const Vector3 local = t.InverseTransformPoint({screenPoint.x, screenPoint.y, t.Position().z});
  return {local.x, local.y};
}

bool ScrollRect::AcceptsDrag() const {
  return IsActiveAndEnabled() && content_ && (vertical || horizontal);
}

void ScrollRect::OnBeginDrag(Vector2 pressPoint) {
  Bounds b;
  if (!Measure(b)) return;
  dragging_ = true;
  velocity_ = {};
  dragPointerStart_ = ToViewport(pressPoint);
  dragContentStart_ = b.contentPosition;
  previousPosition_ = b.contentPosition;
}

void ScrollRect::OnDrag(Vector2 point) {
  if (!dragging_) return;
  // Counted from the start of the drag, not from the last event: after pulling past an end, the
  // pointer must come back the same distance before the content moves again.
  const Vector2 moved = ToViewport(point) - dragPointerStart_;
  Vector2 target = dragContentStart_;
  if (horizontal) target.x += moved.x;
  if (vertical) target.y += moved.y;
  MoveContent(target);
}

void ScrollRect::OnEndDrag(Vector2 point) {
  // The last point is applied while the drag still counts, since OnDrag ignores points once the
  // flag is cleared.
  OnDrag(point);
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

bool ScrollRect::AcceptsScroll() const { return AcceptsDrag(); }

// A positive wheel.y lowers the content towards its top end; with sensitivity 10, one step changes
// y by -10 before clamping.
void ScrollRect::OnScroll(Vector2 wheel) {
  Bounds b;
  if (!Measure(b)) return;
  StopMovement();
  // A view that only scrolls sideways takes the usual wheel as sideways too.
  const float sideways = !vertical && wheel.x == 0 ? -wheel.y : wheel.x;
  Vector2 target = b.contentPosition;
  if (vertical) target.y -= wheel.y * scrollSensitivity;
  if (horizontal) target.x -= sideways * scrollSensitivity;
  MoveContent(target);
}

// The geometry version does not cover local positions and scales, so the key carries the content's
// own.
ScrollRect::RestKey ScrollRect::CurrentRestKey() const {
  RestKey key;
  key.geometry = RectTransform::GeometryVersion();
  key.horizontal = horizontal;
  key.vertical = vertical;
  if (const RectTransform* content = content_.Get(); content && content->HasOwner()) {
    key.content = content;
    key.localPosition = content->transform().LocalPosition();
    key.localScale = content->transform().LocalScale();
  }
  return key;
}

bool ScrollRect::AtRest() const {
  return restKnown_ && !dragging_ && velocity_ == Vector2{} && CurrentRestKey() == rest_;
}

void ScrollRect::LateUpdate() {
  if (AtRest()) return;
  // Cleared before measuring, so a failed measurement is tried again next frame.
  restKnown_ = false;
  Bounds b;
  if (!Measure(b)) return;
  const float dt = Time::UnscaledDeltaTime();
  Vector2 position = b.contentPosition;
  if (dragging_) {
    if (dt > 0) {
      // Smoothed, so one uneven frame does not set the speed of the glide.
      const Vector2 frameVelocity = (position - previousPosition_) / dt;
      // The blend depends on frame time: at 0.02 s a fifth of the difference is taken, from 0.1 s
      // on all of it.
      velocity_ = velocity_ + (frameVelocity - velocity_) * std::min(1.0f, dt * 10);
    }
  } else if (velocity_ != Vector2{} && dt > 0) {
    // The power makes the slowdown independent of frame rate: a rate of 0.25 leaves half the speed
    // after half a second, however many frames that took.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (velocity_.Magnitude() < kRestingSpeed) velocity_ = {};
    position = position + velocity_ * dt;
  }
  // Runs without any movement too, so content left out of range by a resize is brought back here.
  const Vector2 clamped = Clamp(b, position);
  // Reaching an end stops the glide along that axis.
  if (clamped.x != position.x) velocity_.x = 0;
  if (clamped.y != position.y) velocity_.y = 0;
  MoveMeasured(b, clamped);
  previousPosition_ = clamped;
  // Taken before the report, so that whatever a listener changes is looked at next frame.
  rest_ = CurrentRestKey();
  restKnown_ = true;
  Report(b);
}

// A drag cut off here does not resume: later OnDrag calls do nothing until a new OnBeginDrag. The
// first LateUpdate after enabling measures afresh.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  restKnown_ = false;
}

// Only the settings and the content reference are listed; drag, velocity and rest state are not.
TUFT_FIELDS(ScrollRect, Component) {
  fields.Field("horizontal", &ScrollRect::horizontal);
  fields.Field("vertical", &ScrollRect::vertical);
  fields.Field("inertia", &ScrollRect::inertia);
  fields.Field("decelerationRate", &ScrollRect::decelerationRate).Unit("fraction of the speed kept per second").Range(0, 1);
  fields.Field("scrollSensitivity", &ScrollRect::scrollSensitivity).Unit("UI units per wheel step");
  fields.Field("content", &ScrollRect::content_);
}

}  // namespace tuft
