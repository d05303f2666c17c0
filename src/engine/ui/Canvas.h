#pragma once
// A screen-space overlay canvas: the root of an interface tree, drawn over the field in the
// RenderOrder::kUi band. Its root rectangle covers the screen at its scale factor (set by a
// CanvasScaler on the same object, else by SetScaleFactor): the root's size is the screen size
// divided by the scale, its transform sits at the screen's centre with that scale, so the tree's
// world space is screen pixels (origin bottom left).
//
// Canvases with a higher sorting order draw above lower ones; equal orders draw in the order they
// were enabled. Inside a canvas, objects draw in hierarchy order (a parent before its children,
// later siblings on top), and hit testing follows the same order from the top. A canvas below
// another canvas is part of the outer one's tree and draws nothing on its own. Below an object
// with an enabled RectMask, drawing is clipped to the mask's box.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderQueue.h"

namespace tuft {

class Draw2D;
class CanvasScaler;
class RectTransform;

class Canvas final : public Component {
  TUFT_COMPONENT(Canvas)
 public:
  Canvas() {
    UseFrameHooks(0);
    TrackPresence();
  }

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  // The scale of the last layout: the scaler's when there is one.
  float ScaleFactor() const { return scaleFactor_; }
  // The scale used without a scaler; a value that is not positive and finite is refused (logged).
  void SetScaleFactor(float scale);
  // The render queue order: kUi plus a share of the band chosen by the sorting order
  // (clamped to -500..499).
  int RenderOrderValue() const;

  // True for a canvas with no canvas above it.
  bool IsRootCanvas() const;
  RectTransform& rectTransform() const;

  // Places the root rectangle over the screen at the current scale; true when anything changed.
  bool FitToScreen();
  // Notices changes made outside the setters (RectTransform::SyncWithHierarchy), fits the screen,
  // then brings every changed rectangle of the tree up to date.
  void LayOut();
  // The same for every live root canvas, noticing changes once.
  static void LayOutAll();

  // Live root canvases, bottom first (the order they draw in).
  static std::vector<Canvas*> RootCanvasesInDrawOrder();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  friend class RectTransform;

  // FitToScreen and the marked branches of the tree, without looking for unmarked changes.
  void LayOutMarked();
  void Draw(Draw2D& draw);

  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  float ownScale_ = 1;
  std::uint64_t drawSequence_ = 0;
  RenderRegistration drawing_;
  // The object's rectangle as last found (a copy's points at the original's until looked up).
  mutable Ref<RectTransform> rect_;
  // Whether a canvas is the root and its scaler are asked every frame; the answers hold while
  // no component comes or goes and no object changes its parent. A copy starts afresh.
  struct RootLookup {
    std::uint64_t hierarchy = 0, structure = 0;  // the versions it was made at; 0: none yet
    bool root = false;
    CanvasScaler* scaler = nullptr;
    RootLookup() = default;
    RootLookup(const RootLookup&) {}
    RootLookup& operator=(const RootLookup&) {
      hierarchy = structure = 0;
      return *this;
    }
  };
  mutable RootLookup lookup_;
  const RootLookup& Lookup() const;
};

}  // namespace tuft
