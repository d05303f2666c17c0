/*
 * Checks draw settings that take cell colours from pictures, one for grass and one for particles.
 * A cell index is used as a pixel coordinate counted from the bottom left and held at the
 * picture's edges, while AllGrassColors gathers the distinct pixels for the whole field. Both
 * paths have to agree, including on transparent black when a picture is absent or cannot be read.
 * The fixture captures the log so that silence in those cases can be checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "model/TextureColorDrawData.h"

namespace tuft {
namespace {

// A picture whose every pixel is distinct and tells its own coordinates.
std::shared_ptr<Texture2D> Numbered(int width, int height) {
  auto texture = Texture2D::Create(width, height, "Numbered");
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      // The factor 10 keeps pixels distinct only while 10 * x and 10 * y fit in eight bits, so up
      // to index 25; at 26 the value 260 would wrap to 4.
      texture->SetPixel32(
          x, y,
          Color32(static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(10 * y), 200, 255));
    }
  }
  return texture;
}

Color PixelAt(const Texture2D& texture, int x, int y) { return texture.GetPixel32(x, y).ToColor(); }

class TextureColorDrawDataTest : public ::testing::Test {
 protected:
  TextureColorDrawData data{"Picture"};
  LogCapture log;
};

TEST_F(TextureColorDrawDataTest, ASmallPictureOnALargeFieldRepeatsItsEdgePixels) {
  data.mainGrassTexture = Numbered(4, 4);
  for (std::int32_t i = 0; i < 10; ++i) {
    for (std::int32_t j = 0; j < 10; ++j) {
      // Index 3 is the last pixel of a 4 by 4 picture: cell (7, 2) must show pixel (3, 2), and
      // cell (9, 9) pixel (3, 3).
      EXPECT_EQ(data.GrassColor(i, j),
                PixelAt(*data.mainGrassTexture, std::min(i, 3), std::min(j, 3)))
          << "cell " << i << ", " << j;
    }
  }
  // Below the grid's corner the first column and row hold as well.
  EXPECT_EQ(data.GrassColor(-2, -5), PixelAt(*data.mainGrassTexture, 0, 0));
}

TEST_F(TextureColorDrawDataTest, CellsReadPixelsFromTheBottomLeftAndEachTextureOnItsOwn) {
  data.mainGrassTexture = Texture2D::Create(2, 2);
  data.particleTexture = Texture2D::Create(2, 2);
  data.mainGrassTexture->SetPixel32(0, 0, Color32(255, 0, 0, 255));  // bottom left
  data.mainGrassTexture->SetPixel32(1, 1, Color32(0, 0, 255, 255));  // top right
  data.particleTexture->SetPixel32(1, 0, Color32(0, 255, 0, 128));   // bottom right
  EXPECT_EQ(data.GrassColor(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(data.GrassColor(1, 1), Color(0, 0, 1, 1));
  EXPECT_EQ(data.ParticleColor(1, 0), Color32(0, 255, 0, 128).ToColor());
  EXPECT_EQ(data.ParticleColor(0, 0), Color::Clear());
}

TEST_F(TextureColorDrawDataTest, AllGrassColorsListsEveryPixelOnceInFirstSeenOrder) {
  const Color32 a(10, 20, 30, 255), b(40, 50, 60, 255), c(70, 80, 90, 255);
  data.mainGrassTexture = Texture2D::Create(3, 2);
  // Chosen so that the scan direction shows: row by row from the bottom gives a, b, c, whereas
  // column by column would give a, c, b.
  const Color32 bottom[] = {a, b, a};
  const Color32 top[] = {c, b, c};
  for (int x = 0; x < 3; ++x) {
    data.mainGrassTexture->SetPixel32(x, 0, bottom[x]);
    data.mainGrassTexture->SetPixel32(x, 1, top[x]);
  }
  const std::vector<Color> expected{a.ToColor(), b.ToColor(), c.ToColor()};
  EXPECT_EQ(data.AllGrassColors(), expected);
}

TEST_F(TextureColorDrawDataTest, EveryCellColourIsInTheFullList) {
  data.mainGrassTexture = Numbered(5, 3);
  const std::vector<Color> all = data.AllGrassColors();
  EXPECT_EQ(all.size(), 15u);
  // Running to 8 goes past both edges of the 5 by 3 picture, so clamped cells are looked up in the
  // list as well.
  for (std::int32_t i = 0; i < 8; ++i) {
    for (std::int32_t j = 0; j < 8; ++j) {
      EXPECT_NE(std::find(all.begin(), all.end(), data.GrassColor(i, j)), all.end());
    }
  }
}

TEST_F(TextureColorDrawDataTest, MissingOrUnreadablePicturesGiveTransparentBlackQuietly) {
  auto sealed = Numbered(4, 4);
  // Apply(true) makes the picture unreadable; the assertion below keeps the case from passing with
  // a readable one.
  sealed->Apply(true);
  ASSERT_FALSE(sealed->IsReadable());
  struct Case {
    const char* label;
    std::shared_ptr<Texture2D> texture;
  } cases[] = {{"missing", nullptr}, {"not readable", sealed}};
  for (const Case& c : cases) {
    data.mainGrassTexture = c.texture;
    data.particleTexture = c.texture;
    EXPECT_EQ(data.GrassColor(1, 2), Color::Clear()) << c.label;
    EXPECT_EQ(data.ParticleColor(0, 0), Color::Clear()) << c.label;
    // The field still finds a material for the colour its cells get.
    EXPECT_EQ(data.AllGrassColors(), std::vector<Color>{Color::Clear()}) << c.label;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TextureColorDrawDataTest, CheckChangesRaisesNothing) {
  data.mainGrassTexture = Numbered(2, 2);
  int raised = 0;
  data.GrassColorChanged.Add([&raised](DrawSettingsData&) { ++raised; });
  data.ParticleColorChanged.Add([&raised](DrawSettingsData&) { ++raised; });
  // A pixel edit is the change a check might be expected to notice, yet the count must stay at 0.
  data.mainGrassTexture->SetPixel32(0, 0, Color32(1, 2, 3, 4));
  data.CheckChanges();
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace tuft
