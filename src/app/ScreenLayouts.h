#pragma once
// Arranges the interface for the window's shape: of the scene's layouts (designer data, see
// ScreenLayout.h) it applies the one with the largest `minAspect` the window reaches and whose
// field would not be too narrow in it (the next one down otherwise), at start and
// whenever the window changes size, so a resize switches between them live. Applying a layout
// gives the interface its readable minimum and its narrowest shape, places its rectangles (its
// base's where it places none itself), lets the field's camera fit the room left for it, and then
// places what goes relative to the field. A value one layout changes
// goes back to the scene file's when another layout that leaves it alone takes over.
#include <string>
#include <vector>

#include "app/ScreenLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace tuft {

class FieldCameraFit;
class InterfaceFit;

class ScreenLayouts : public Component {
  TUFT_COMPONENT(ScreenLayouts)
 public:
  ScreenLayouts() { UseFrameHooks(kLateUpdate); }

  Ref<FieldCameraFit> fieldFit;
  Ref<InterfaceFit> interfaceFit;
  std::vector<ScreenLayout> layouts;

  void Start() override { Apply(); }
  void LateUpdate() override;
  // Chooses and applies the layout for the current screen size.
  void Apply();
  // The name of the layout in force; empty before the first one applies.
  const std::string& Active() const { return active_; }

 private:
  // A rectangle some layout places, with the scene file's values of what any layout changes.
  struct Placed {
    Ref<RectTransform> target;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    bool setsAnchors = false, setsPivot = false, setsSize = false, setsPosition = false;
  };

  // The layouts the window is wide enough for, the widest first.
  std::vector<const ScreenLayout*> Candidates(float aspect) const;
  void ApplyLayout(const ScreenLayout& layout);
  // Whether the field as last fitted is at least the layout's narrowest.
  bool FieldWideEnough(const ScreenLayout& layout) const;
  // Gives each layout based on another the placements it takes from that one.
  void ResolveBases();
  void RecordSceneValues();
  // Puts one rectangle where `layout` wants it (the scene's values where it says nothing);
  // `field` is the field's screen rectangle for placements relative to it.
  void Place(const Placed& placed, const ScreenLayout& layout, LayoutPlacement::Reference pass,
             Rect field) const;

  bool recorded_ = false;
  std::vector<Placed> placed_;
  std::string active_;
  int appliedWidth_ = 0;
  int appliedHeight_ = 0;
  Rect appliedField_{};
};

}  // namespace tuft
