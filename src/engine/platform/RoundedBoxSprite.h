#pragma once
// A white box with rounded, smoothed corners for the platform's own overlays (toasts, the
// purchase sheet); an Image tints it. Made at the pixel size it is shown at, so that the corners
// stay round; boxes of one size and radius are made once and shared.
#include <memory>

namespace tuft {

class Sprite;

// Sides below 1 are raised to 1; the radius is limited to half the shorter side.
std::shared_ptr<Sprite> RoundedBoxSprite(int width, int height, int radius);

}  // namespace tuft
