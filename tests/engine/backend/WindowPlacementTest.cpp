// The window's place kept in the save and fitted to the displays there are.
#include "engine/backend/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/PlayerPrefs.h"

namespace tuft {
namespace {

using WindowPlacements::FitToDisplays;

TEST(WindowPlacementTest, APlacementIsMadeVisibleOnTheDisplaysThereAre) {
  // Rectangles are x, y, width, height; the second display spans x 1920 to 3200. A window at 2900
  // would end at 3440, so it moves to 3200 - 540 = 2660. One at 1800 has 120 columns on the first
  // display and 420 on the second, so it goes to the second. One touching no display is pushed
  // into the first: 1920 - 540 = 1380 and 1050 - 960 = 90. Only a size larger than the display is
  // cut, 1920 to 1024.
  const std::vector<WindowPlacement> displays = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    WindowPlacement wanted;
    WindowPlacement fitted;
  };
  const Case cases[] = {
      {"inside the first", {100, 50, 540, 960}, {100, 50, 540, 960}},
      {"inside the second", {2000, 20, 540, 960}, {2000, 20, 540, 960}},
      {"over the right edge of the second", {2900, 20, 540, 960}, {2660, 20, 540, 960}},
      {"mostly on the second", {1800, 10, 540, 960}, {1920, 10, 540, 960}},
      {"on a monitor since unplugged", {4000, 3000, 540, 960}, {1380, 90, 540, 960}},
      {"above the top", {100, -500, 540, 960}, {100, 0, 540, 960}},
      {"taller than its display", {2000, 0, 1080, 1920}, {2000, 0, 1080, 1024}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitToDisplays(c.wanted, displays), c.fitted) << c.what;
  }
  EXPECT_EQ(FitToDisplays({-5, -5, 10, 10}, {}), (WindowPlacement{-5, -5, 10, 10}))
      << "without displays nothing is known";
}

TEST(WindowPlacementTest, TheSaveKeepsAPlacementAndRefusesAnUnusableOne) {
  // Stored values would make the first Load succeed, so the test starts from an empty store.
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(WindowPlacements::Load());
  // A negative position is valid and must survive the round trip; the size is what makes a
  // placement unusable.
  WindowPlacements::Save({-30, 40, 1000, 600});
  EXPECT_EQ(WindowPlacements::Load(), (WindowPlacement{-30, 40, 1000, 600}));
  PlayerPrefs::SetInt(WindowPlacements::kWidthKey, 0);
  EXPECT_FALSE(WindowPlacements::Load()) << "no window is 0 pixels wide";
  PlayerPrefs::DeleteKey(WindowPlacements::kWidthKey);
  EXPECT_FALSE(WindowPlacements::Load()) << "a partial placement";
  PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace tuft
