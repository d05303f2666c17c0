#pragma once
// Arranges its object's active children that have RectTransforms in a column (top to bottom) or a
// row (left to right), in hierarchy order, with padding and spacing between them; inactive
// children take no room, so hiding one closes the gap. Along the axis each child keeps its own
// size; across it the child is stretched to the inner size (stretchAcross) or placed by the
// alignment. With fitContent the group's own size along the axis becomes that of its content.
// The canvas's layout pass arranges a group whenever its children, their sizes or activity, or
// the group's settings changed (the settings are compared at every frame pass), a group's nested
// fitting groups first, so nested lists size correctly at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tuft {

class RectTransform;

class LayoutGroup final : public Component {
  TUFT_COMPONENT(LayoutGroup)
 public:
  enum class Direction { Vertical, Horizontal };
  // Across the axis: left, centre or right in a column; top, centre or bottom in a row.
  enum class Alignment { Start, Center, End };

  LayoutGroup() { UseFrameHooks(0); }

  Direction direction = Direction::Vertical;
  Alignment alignment = Alignment::Center;
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  bool stretchAcross = false;
  bool fitContent = false;

  // The content's length along the axis: paddings, children and the spaces between them.
  float ContentLength() const;
  // Places the children (and sizes the group first when it fits its content) at once, with their
  // subtrees; the layout pass does the same every frame.
  void Arrange();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RectTransform;

  struct Settings {
    Direction direction;
    Alignment alignment;
    float spacing, paddingLeft, paddingRight, paddingTop, paddingBottom;
    bool stretchAcross, fitContent;
    bool operator==(const Settings&) const = default;
  };
  Settings CurrentSettings() const;
  // Marks the live groups whose settings differ from those they last arranged with.
  static void CheckSettings();

  void PlaceChildren();
  void FitToContent();
  void FitNested(const std::vector<RectTransform*>& children);
  // This group's own size along the axis, from its (already fitted) children.
  void SizeToContent(const std::vector<RectTransform*>& children);

  Settings applied_{};
  std::vector<RectTransform*> arranged_;  // kept for its capacity
};

}  // namespace tuft
