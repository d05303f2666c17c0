/*
 * Checks the layer table that collisions and queries share: names map to numbers and back, masks
 * are built from names, and a matrix says which layers meet. The table is static state, so the
 * fixture resets it before and after each test and no name or ignored pair leaks into the next
 * one. Refused calls are judged by their return value, by the state they leave and by the exact
 * text they log, so rewording a message breaks these tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"

namespace tuft {
namespace {

class LayersTest : public ::testing::Test {
 protected:
  void SetUp() override { Layers::Reset(); }
  void TearDown() override { Layers::Reset(); }
};

TEST_F(LayersTest, NamesMapBothWaysAndStayUnique) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::kIgnoreRaycast);
  EXPECT_EQ(Layers::NameToLayer("Saw"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  ASSERT_TRUE(Layers::SetLayerName(8, "Saw"));
  EXPECT_EQ(LayerMask::NameToLayer("Saw"), 8);
  EXPECT_EQ(LayerMask::LayerToName(8), "Saw");
  EXPECT_EQ(Layers::LayerToName(40), "");

  LogCapture log;
  EXPECT_FALSE(Layers::SetLayerName(9, "Saw"));
  EXPECT_FALSE(Layers::SetLayerName(32, "Far"));
  EXPECT_EQ(Layers::LayerToName(9), "");
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "Layers: the name 'Saw' already belongs to layer 8; layer 9 keeps its name."));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Layers: there is no layer 32 to name 'Far'; layers are 0 to 31."));
  EXPECT_TRUE(Layers::SetLayerName(8, "Saw"));  // renaming a layer to its own name is fine
}

TEST_F(LayersTest, MasksCombineNamedLayersAndSkipUnknownOnes) {
  Layers::SetLayerName(8, "Saw");
  Layers::SetLayerName(31, "Top");
  LogCapture log;
  LayerMask mask = LayerMask::GetMask({"Saw", "Top", "Nowhere"});
  // The unknown name adds no bit and does not spoil the others: 0x100 | 0x80000000 = 0x80000100.
  EXPECT_EQ(mask.value, (1u << 8) | (1u << 31));
  EXPECT_TRUE(mask.Contains(31));
  EXPECT_FALSE(mask.Contains(0));
  EXPECT_FALSE(mask.Contains(-1));
  EXPECT_FALSE(mask.Contains(32));
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "LayerMask: no layer is named 'Nowhere'; it is left out."));
  std::uint32_t raw = mask;  // designer data keeps plain values
  EXPECT_EQ(LayerMask(raw).value, mask.value);
}

TEST_F(LayersTest, TheCollisionMatrixIsSymmetricAndVersioned) {
  std::uint64_t before = Layers::MatrixVersion();
  EXPECT_EQ(Layers::CollisionMask(3), ~0u);
  Layers::IgnoreLayerCollision(3, 8);
  EXPECT_TRUE(Layers::GetIgnoreLayerCollision(8, 3));
  EXPECT_EQ(Layers::CollisionMask(3), ~(1u << 8));
  EXPECT_EQ(Layers::CollisionMask(8), ~(1u << 3));
  // Only a difference is asked for, so the version may advance by any amount.
  EXPECT_NE(Layers::MatrixVersion(), before);
  Layers::IgnoreLayerCollision(8, 8);
  EXPECT_TRUE(Layers::GetIgnoreLayerCollision(8, 8));
  Layers::IgnoreLayerCollision(3, 8, false);
  EXPECT_FALSE(Layers::GetIgnoreLayerCollision(3, 8));
  // A layer outside 0 to 31 gets an empty mask: it meets nothing.
  EXPECT_EQ(Layers::CollisionMask(99), 0u);
}

}  // namespace
}  // namespace tuft
