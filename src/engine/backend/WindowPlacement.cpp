/*
 * Reads and writes the window's rectangle in PlayerPrefs and moves a rectangle onto one of the
 * given displays. Load checks only that the size is plausible; bringing the position into view is
 * left to FitToDisplays.
 */
#include "engine/backend/WindowPlacement.h"

#include <algorithm>

#include "engine/storage/PlayerPrefs.h"

namespace tuft::WindowPlacements {
namespace {

constexpr int kMaxSide = 16384;

// The shared area of two rectangles. Both sides must be positive: for rectangles apart in both
// directions, two negative sides would multiply to a positive area.
long long Overlap(const WindowPlacement& a, const WindowPlacement& b) {
  const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowPlacement> Load() {
  for (const char* key : {kXKey, kYKey, kWidthKey, kHeightKey}) {
    // All four keys must be present; a partial placement counts as none.
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  }
  const WindowPlacement saved{PlayerPrefs::GetInt(kXKey), PlayerPrefs::GetInt(kYKey),
                              PlayerPrefs::GetInt(kWidthKey), PlayerPrefs::GetInt(kHeightKey)};
  // A save edited by hand may hold anything: a size that cannot be a window is no placement.
  if (saved.width < 1 || saved.height < 1 || saved.width > kMaxSide || saved.height > kMaxSide) {
    return std::nullopt;
  }
  return saved;
}

void Save(const WindowPlacement& placement) {
  PlayerPrefs::SetInt(kXKey, placement.x);
  PlayerPrefs::SetInt(kYKey, placement.y);
  PlayerPrefs::SetInt(kWidthKey, placement.width);
  PlayerPrefs::SetInt(kHeightKey, placement.height);
}

WindowPlacement FitToDisplays(const WindowPlacement& wanted,
                              std::span<const WindowPlacement> displays) {
  if (displays.empty()) return wanted;
  const WindowPlacement* best = &displays.front();
  long long bestOverlap = 0;
  for (const WindowPlacement& display : displays) {
    const long long overlap = Overlap(wanted, display);
    // The strict comparison keeps the earlier display on a tie.
    if (overlap > bestOverlap) {
      best = &display;
      bestOverlap = overlap;
    }
  }
  WindowPlacement fitted = wanted;
  fitted.width = std::clamp(wanted.width, 1, std::max(1, best->width));
  fitted.height = std::clamp(wanted.height, 1, std::max(1, best->height));
  // The size is fitted first, so the upper bound cannot fall below the lower one. On a display
  // from 0 to 1920, a window 540 wide at x = 3000 moves to 1920 - 540 = 1380.
  fitted.x = std::clamp(wanted.x, best->x, best->x + best->width - fitted.width);
  fitted.y = std::clamp(wanted.y, best->y, best->y + best->height - fitted.height);
  return fitted;
}

}  // namespace tuft::WindowPlacements
