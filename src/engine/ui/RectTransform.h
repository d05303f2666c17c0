#pragma once
// The interface layout of an object, beside its Transform: a rectangle placed relative to the
// parent's rectangle by anchors (fractions of the parent's size), a pivot (the fraction of its own
// rectangle that sits on the object's position), an anchored position and a size delta.
//
// The Transform stays the truth for where the object is: the anchored position is the object's
// local position measured from its anchor reference point (the anchors' point chosen by the
// pivot), so a tween that moves the Transform moves the anchored position with it. When the
// parent's rectangle changes size, the object keeps its anchored position and its local position
// follows. Setters refresh the descendants at once; a changed screen size reaches the tree the
// next time the canvas lays out (every frame, and before every query below).
//
// Layout is incremental: a setter, an activation, a new or destroyed rectangle and a layout
// group's change mark what they affect, and a layout pass visits only marked branches, so an
// unchanged interface costs nothing to lay out. Changes that no setter sees (an object moved to
// another parent or sibling place, a layout group's child moved by its Transform, a group's
// settings) are found by SyncWithHierarchy, which every canvas frame pass runs first; a query in
// between sees them at the next pass.
//
// Interface world space is screen space: pixels with the origin at the bottom left (a canvas
// places and scales its root there).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace tuft {

class Canvas;
class GameObject;

class RectTransform final : public Component {
  TUFT_COMPONENT(RectTransform)
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() {
    UseFrameHooks(0);
    TrackPresence();
  }
  ~RectTransform() override;
  RectTransform(const RectTransform&) = default;

  // The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size);
  // The lower-left corner's offset from the lower-left anchor, and the upper-right corner's from
  // the upper-right anchor.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 offset);
  // Keeps the anchors and changes the size delta so that the rectangle has this size.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors at the parent's corners and zero offsets: the rectangle fills its parent.
  void Stretch();
  // Sets anchors, pivot, size delta and anchored position together, refreshing once.
  void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
             Vector2 anchoredPosition);

  // The rectangle's size in its own units: the anchors' span of the parent's size plus the size
  // delta. A root without a parent rectangle counts the parent's size as zero.
  Vector2 Size() const;
  // The rectangle in the object's local space, relative to the pivot.
  Rect GetRect() const;
  // World (screen) corners: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vector3 (&corners)[4]);
  // The screen-space box around the world corners.
  Rect GetWorldRect();
  // Whether a screen point falls inside the rectangle (rotation and scale included); false while
  // the object or a parent is scaled to nothing.
  bool ContainsScreenPoint(Vector2 screenPoint);

  // The parent object's RectTransform, or nullptr.
  RectTransform* ParentRect() const;
  // The outermost canvas above or on this object, or nullptr outside any canvas.
  Canvas* RootCanvas() const;

  // Brings this object's and its descendants' local positions up to date with their parents'
  // rectangles, arranging the children of an enabled LayoutGroup on the way, marked or not.
  void RefreshTree();
  // Lays out the marked branches of the root canvas's tree and the chain from the root canvas
  // down to this object (queries call it first).
  void RefreshChain();

  // The queries above as of the last layout, without laying out again: for the canvas's own
  // passes, which lay the whole tree out once first.
  void CornersAsLaidOut(Vector3 (&corners)[4]) const;
  Rect WorldRectAsLaidOut() const;
  bool ContainsAsLaidOut(Vector2 screenPoint) const;

  // Asks the next layout pass to lay this object out again, and the layout groups it sits in.
  // Setters call it; code that changes layout inputs behind their back calls it too.
  void MarkLayoutDirty();
  // Marks what changed outside the setters since the last call (see the top of this file).
  static void SyncWithHierarchy();
  // Grows whenever some rectangle's anchors, pivot, size delta or parent may have changed, or the
  // screen fit: an unchanged value means every rectangle keeps its size and anchoring (local
  // positions and scales are not covered). Marks pending for the next pass count already.
  static std::uint64_t GeometryVersion();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Canvas;
  friend class LayoutGroup;

  // What the incremental layout remembers of this instance; a copy starts afresh.
  struct Bookkeeping {
    Bookkeeping() = default;
    Bookkeeping(const Bookkeeping&) {}
    Bookkeeping& operator=(const Bookkeeping&) { return *this; }
    bool dirty = false;       // this subtree waits for a full refresh
    bool dirtyBelow = false;  // some rectangle below waits for one
    // The nearest marked rectangles below (repeats and already refreshed ones are harmless).
    std::vector<Ref<RectTransform>> markedBelow;
    int liveSlot = -1;        // index among the live rectangles, or -1
    int groupSlot = -1;       // index among the live ones a group placed, or -1
    // Where the object sat when last seen: parent, its place among the siblings.
    const GameObject* parent = nullptr;
    std::size_t siblingIndex = 0;
    Ref<RectTransform> parentRect;
    // Set while the local position is the one the parent's layout group gave it.
    bool placedByGroup = false;
    Vector2 placedLocal{};
    // The size and pivot the children were last laid out against.
    bool laidOut = false;
    Vector2 laidOutSize{};
    Vector2 laidOutPivot{};
  };

  // The rectangles and canvases above, asked by every query and layout pass: they hold while no
  // component comes or goes and no object changes its parent. A copy starts afresh.
  struct Ancestry {
    Ancestry() = default;
    Ancestry(const Ancestry&) {}
    Ancestry& operator=(const Ancestry&) {
      hierarchy = structure = 0;
      return *this;
    }
    std::uint64_t hierarchy = 0, structure = 0;  // the versions it was found at; 0: none yet
    RectTransform* parent = nullptr;             // the parent object's rectangle
    Canvas* outermost = nullptr;                 // the outermost canvas from this object up
    std::vector<RectTransform*> chain;           // the rectangles from this object up
  };
  const Ancestry& Ancestors() const;

  Vector2 ComputeAnchorReference() const;
  Vector2 AnchorReferenceIn(const RectTransform* parent, Vector2 parentSize) const;
  Vector2 SizeIn(Vector2 parentSize) const;
  void ApplyAnchorReference();
  void ApplyReference(Vector2 reference);
  // `full`: every descendant, marked or not; otherwise a subtree that is not marked and whose
  // rectangle kept its size and pivot since it was last laid out stands as it is.
  void RefreshNode(const RectTransform* parent, Vector2 parentSize, bool full);
  static void RefreshNodesBelow(GameObject& object, const RectTransform* rect, Vector2 size,
                                bool full);
  void SetAnchoredPositionRaw(Vector2 position);
  void PlaceWithoutRefresh(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                           Vector2 anchoredPosition);
  void RefreshChildren();
  // Refreshes the marked branches of this subtree and clears their marks.
  void RefreshDirty();
  // Marks for the next pass; true when the mark went to a layout group above.
  bool Mark();
  // The mark of a rectangle that appears or goes: a change of geometry only inside a group.
  void MarkActivation();
  static void GeometryChanged();
  void MarkAncestors();
  void RememberPlace();
  void RememberSiblingIndex();
  void SetPlacedByGroup(bool placed);
  void CheckPlace();
  // What CheckPlace would find, without acting on it: true when it would do nothing.
  bool PlaceUnchanged() const;
  void WatchGroupPlacement();
  void RememberGroupPlacement();
  void Unregister();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // The anchor reference point the local position is currently measured from.
  Vector2 anchorReference_{};
  Bookkeeping book_;
  mutable Ancestry ancestry_;
};

}  // namespace tuft
