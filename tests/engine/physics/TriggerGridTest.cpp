// The static-trigger grid: what CollectOver finds after entries move, and when lists made from it
// must be made again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/detail/TriggerGrid.h"

namespace tuft::physics_detail {
namespace {

Bounds Blade(float x, float y, float z) { return Bounds({x, y, z}, {0.4f, 1, 0.4f}); }

std::vector<TriggerGrid::Handle> Over(const TriggerGrid& grid, Vector3 min, Vector3 max) {
  std::vector<TriggerGrid::Handle> found;
  grid.CollectOver(min, max, found);
  return found;
}

TEST(TriggerGridTest, UpAndDownKeepsTheLayoutAndSidewaysChangesIt) {
  TriggerGrid grid(1.0f);
  const TriggerGrid::Handle a = grid.Insert(Blade(0.5f, 0, 0.5f), 7);
  const TriggerGrid::Handle b = grid.Insert(Blade(3.5f, 0, 0.5f), 8);
  const std::uint64_t version = grid.LayoutVersion();

  grid.Update(a, Blade(0.5f, -1.2f, 0.5f));
  EXPECT_EQ(grid.LayoutVersion(), version) << "a list made before still holds";
  EXPECT_TRUE(grid.MeetsHeight(a, -2, -1.5f));
  EXPECT_FALSE(grid.MeetsHeight(a, -0.5f, 0.5f));
  EXPECT_EQ(Over(grid, {0, 0, 0}, {1, 0, 1}), std::vector<TriggerGrid::Handle>{a});

  // Sideways within its cell, then into other cells: found only where it now stands.
  grid.Update(b, Blade(3.6f, 0, 0.5f));
  EXPECT_GT(grid.LayoutVersion(), version);
  grid.Update(b, Blade(0.6f, 0, 2.5f));
  EXPECT_TRUE(Over(grid, {3, 0, 0}, {4, 0, 1}).empty());
  EXPECT_EQ(Over(grid, {0, 0, 2}, {1, 0, 3}), std::vector<TriggerGrid::Handle>{b});
  EXPECT_EQ(grid.Owner(b), 8u);
}

}  // namespace
}  // namespace tuft::physics_detail
