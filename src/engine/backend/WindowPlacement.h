#pragma once
// Where the game window stands on the desktop and how large it is, in window coordinates: kept in
// the save between runs ("WindowX", "WindowY", "WindowWidth", "WindowHeight") and fitted to the
// displays there are now, so that a window saved on a monitor since unplugged opens where it can
// be seen.
#include <optional>
#include <span>

namespace tuft {

struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

namespace WindowPlacements {

inline constexpr const char* kXKey = "WindowX";
inline constexpr const char* kYKey = "WindowY";
inline constexpr const char* kWidthKey = "WindowWidth";
inline constexpr const char* kHeightKey = "WindowHeight";

// The placement in the save, or nothing when none was saved (or it is unusable).
std::optional<WindowPlacement> Load();
void Save(const WindowPlacement& placement);

// The placement made visible on `displays` (their usable areas): no larger than the display it
// lands on, and moved wholly onto the display it overlaps most (the first when it overlaps
// none). Unchanged without displays.
WindowPlacement FitToDisplays(const WindowPlacement& wanted,
                              std::span<const WindowPlacement> displays);

}  // namespace WindowPlacements
}  // namespace tuft
