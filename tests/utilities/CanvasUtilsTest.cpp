/*
 * Checks that CanvasSize reports the screen in pixels rather than the canvas's 1080 by 1920 units,
 * on a screen of half that size so the two differ.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "utilities/CanvasUtils.h"

namespace tuft {
namespace {

TEST(CanvasUtilsTest, CanvasSizeIsTheScreenInPixels) {
  Engine engine;
  Screen::SetSize(540, 960);
  Canvas* canvas = UiFactory::CreateCanvas("Canvas", nullptr, {1080, 1920}, 0);
  ASSERT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  EXPECT_EQ(Utilities::CanvasUtils::CanvasSize(*canvas), (Vector2{540, 960}));
}

}  // namespace
}  // namespace tuft
