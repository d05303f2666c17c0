#pragma once
// A scrolling view: sits on the viewport object and moves its content (a RectTransform that is a
// direct child of the viewport) inside it, by dragging anywhere on the viewport or its children,
// by the mouse wheel over it, and in code. Vertical by default; horizontal on request. The
// content always stays inside its bounds (clamped): its top edge never comes below the
// viewport's top, nor its bottom above the viewport's bottom while it is taller than the view;
// a content shorter than the view sits at its top (and at its left, horizontally).
//
// A released drag glides on at the drag's speed, slowing by decelerationRate, and stops at the
// ends. Scrolling moves the content's Transform only: its children need no new layout. Times are
// unscaled, so the view scrolls while the game is paused. A viewport normally carries a RectMask
// (children drawn and hit only inside it) and a graphic that takes presses between the children.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"

namespace tuft {

class GameObject;
class RectTransform;

class ScrollRect final : public Component, public DragHandler, public ScrollHandler {
  TUFT_COMPONENT(ScrollRect)
 public:
  ScrollRect() { UseFrameHooks(kLateUpdate); }

  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // The share of the gliding speed left after one second.
  float decelerationRate = 0.135f;
  // Content units one wheel notch scrolls.
  float scrollSensitivity = 60;

  // The normalized position (x: 0 left .. 1 right, y: 0 bottom .. 1 top) after every move.
  Event<Vector2> onValueChanged;

  RectTransform* Content() const { return content_.Get(); }
  // Refused (logged) unless the content is a direct child of the viewport.
  void SetContent(RectTransform* content);

  // 1 with the content's top at the viewport's top, 0 with its bottom at the bottom; 1 when the
  // content is no taller than the view.
  float NormalizedPosition() const;
  // Clamped to 0..1; stops any glide.
  void SetNormalizedPosition(float position);
  // 0 with the content's left edge at the viewport's left, 1 at the right end; 0 when it fits.
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);

  // Content units per second while gliding or dragging.
  Vector2 Velocity() const { return velocity_; }
  void StopMovement();
  bool IsDragging() const { return dragging_; }

  // Moves the content the least distance that brings the target (an object inside the content)
  // wholly into the view, or its top (left) edge to the view's when it is larger than the view.
  // False, with nothing moved, for an object outside the content.
  bool ScrollIntoView(const RectTransform& target);

  // The nearest enabled scroll view above the object (the object's own not counted), or nullptr.
  static ScrollRect* Enclosing(const GameObject& object);

  bool AcceptsDrag() const override;
  void OnBeginDrag(Vector2 pressPoint) override;
  void OnDrag(Vector2 point) override;
  void OnEndDrag(Vector2 point) override;
  bool AcceptsScroll() const override;
  void OnScroll(Vector2 wheel) override;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // The viewport's rectangle and the content's box, both in the viewport's local space.
  struct Bounds {
    Rect view;
    Rect content;
    Vector2 contentPosition;  // the content's local position (x, y)
  };
  bool Measure(Bounds& bounds) const;
  // The content position nearest to `position` that keeps the content inside its bounds.
  Vector2 Clamp(const Bounds& bounds, Vector2 position) const;
  Vector2 Normalized(const Bounds& bounds) const;
  // Moves the content to the clamped position and reports a changed normalized position.
  void MoveContent(Vector2 position);
  // Moves the content to a position already clamped; `bounds` follows it.
  void PlaceContent(Bounds& bounds, Vector2 position);
  // The same without reporting.
  void MoveMeasured(Bounds& bounds, Vector2 position);
  void Report(const Bounds& bounds);
  Vector2 ToViewport(Vector2 screenPoint) const;

  // What LateUpdate's clamp depends on while the view rests: when none of it changed since the
  // last LateUpdate, the content is where it belongs and the reported position still holds.
  struct RestKey {
    std::uint64_t geometry = 0;
    const RectTransform* content = nullptr;
    Vector3 localPosition{};
    Vector3 localScale{};
    bool horizontal = false, vertical = false;
    bool operator==(const RestKey&) const = default;
  };
  RestKey CurrentRestKey() const;
  bool AtRest() const;

  Ref<RectTransform> content_;
  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 dragPointerStart_{};
  Vector2 dragContentStart_{};
  Vector2 previousPosition_{};  // the content position at the last LateUpdate
  Vector2 reported_{-1, -1};
  // Set after each LateUpdate that measured; cleared by whatever must be measured again.
  bool restKnown_ = false;
  RestKey rest_;
};

}  // namespace tuft
