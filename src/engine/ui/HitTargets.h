#pragma once
// The interface's raycast targets, kept with the layout: every graphic of the live root canvases
// in hit order (topmost first), each with the masks that clip it. The list is rebuilt only after
// something that may change which graphics take part or their order (a graphic, control, mask,
// rectangle or canvas enabled or disabled, a raycast flag set, an object moved in the hierarchy),
// so a hit test walks the list instead of the tree.
//
// Version() grows with every such change and with every change of layout geometry
// (RectTransform::GeometryVersion), so the event system hit-tests the pointer again only when the
// pointer, its buttons or this version changed. A transform moved behind the layout's back (a
// tween) does not count: the hover follows it at the pointer's next move or press. Code that
// moves interface content without the layout (a scroll view) calls MarkMoved.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace tuft {

class Graphic;

namespace HitTargets {

// The set or order of the targets may have changed.
void MarkChanged();
// Targets moved, the list stays.
void MarkMoved();
std::uint64_t Version();

// Targets under the screen point (pixels, origin bottom left), topmost first, as laid out.
void Collect(Vector2 screenPoint, std::vector<Graphic*>& out);
// How many graphics the list holds now (rebuilding it when it is stale).
std::size_t Count();

}  // namespace HitTargets
}  // namespace tuft
