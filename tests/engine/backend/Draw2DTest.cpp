// Draw2D drawing into a software canvas, checked pixel by pixel.
#include "engine/render/Draw2D.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/PngImage.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr int kWidth = 128;
constexpr int kHeight = 64;

class Draw2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    canvas_ = OffscreenCanvas::Create(kWidth, kHeight, error);
    ASSERT_TRUE(canvas_) << error;
    Draw().Clear(Color::Black());
  }
  Draw2D& Draw() { return canvas_->Draw(); }
  Pixel At(int x, int y) { return canvas_->PixelAt(x, y); }

  // Pixels that differ from black inside the rectangle.
  int Lit(int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += At(x, y) == kBlack ? 0 : 1;
    }
    return count;
  }

  std::unique_ptr<OffscreenCanvas> canvas_;
};

TEST_F(Draw2DTest, ClearAndFilledRectangles) {
  EXPECT_EQ(Draw().Width(), kWidth);
  EXPECT_EQ(Draw().Height(), kHeight);
  Draw().Clear(Color(0, 1, 0));
  Draw().FillRect({10, 10, 5, 4}, Color(1, 0, 0));
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(14, 13), kRed);
  EXPECT_EQ(At(15, 10), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(At(10, 14), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(At(-1, 0), Pixel{}) << "outside the canvas";
}

TEST_F(Draw2DTest, TranslucentColoursBlend) {
  Draw().Clear(Color(0, 0, 1));
  Draw().FillRect({0, 0, 8, 8}, Color(1, 0, 0, 0.5f));
  const Pixel p = At(4, 4);
  EXPECT_NEAR(p.r, 128, 2);
  EXPECT_NEAR(p.b, 127, 2);
}

TEST_F(Draw2DTest, ClipRectangleLimitsDrawing) {
  Draw().SetClipRect({0, 0, 10, 10});
  Draw().FillRect({0, 0, kWidth, kHeight}, Color(1, 0, 0));
  EXPECT_EQ(At(9, 9), kRed);
  EXPECT_EQ(At(10, 10), kBlack);
  Draw().SetClipRect({20, 20, 0, 5});
  Draw().FillRect({0, 0, kWidth, kHeight}, Color(0, 0, 1));
  EXPECT_EQ(At(20, 20), kBlack) << "an empty clip rectangle draws nothing";
  Draw().ClearClipRect();
  Draw().FillRect({30, 30, 2, 2}, Color(0, 0, 1));
  EXPECT_EQ(At(30, 30), kBlue);
}

TEST_F(Draw2DTest, GeometryWithVertexColoursAndIndices) {
  const std::vector<Vertex2D> quad = {{{0, 0}, Color(1, 0, 0)},
                                      {{32, 0}, Color(1, 0, 0)},
                                      {{32, 32}, Color(1, 0, 0)},
                                      {{0, 32}, Color(1, 0, 0)}};
  // Triangles of one corner repeated (room kept for geometry that may grow back) draw nothing
  // and leave the others whole.
  const std::vector<int> indices = {3, 3, 3, 0, 1, 2, 1, 1, 1, 0, 2, 3, 2, 2, 2};
  Draw().DrawGeometry(quad, indices);
  EXPECT_EQ(At(5, 25), kRed);
  EXPECT_EQ(At(25, 5), kRed);
  EXPECT_EQ(At(40, 40), kBlack);
  Draw().Clear(Color::Black());
  Draw().DrawGeometry(quad, std::vector<int>{1, 1, 1, 0, 0, 0});
  EXPECT_EQ(Lit(0, 0, kWidth, kHeight), 0);
}

TEST_F(Draw2DTest, BadGeometryIsRefusedWithAnError) {
  const std::vector<Vertex2D> three = {{{0, 0}}, {{10, 0}}, {{0, 10}}};
  LogCapture log;
  Draw().DrawGeometry(std::span(three).first(2));
  Draw().DrawGeometry(three, std::vector<int>{0, 1, 3});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Draw2D - DrawGeometry] 2 corners do not make whole triangles."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Draw2D - DrawGeometry] Index 3 is outside the 3 vertices."));
  EXPECT_EQ(Lit(0, 0, kWidth, kHeight), 0);
}

TEST_F(Draw2DTest, TexturesFromPixelsDrawTintedUpdateAndGo) {
  // 2x1: a red and a blue pixel.
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 255};
  const TextureId texture = Draw2D::CreateTexture(2, 1, pixels);
  ASSERT_TRUE(texture);
  EXPECT_EQ(Draw2D::TextureSize(texture), Vector2(2, 1));

  Draw().DrawTexture(texture, Rect2D{0, 0, 2, 1}, Rect2D{0, 0, 20, 10}, Color::White());
  EXPECT_EQ(At(2, 5), kRed);
  EXPECT_EQ(At(17, 5), kBlue);

  Draw().DrawTexture(texture, Rect2D{1, 0, 1, 1}, Rect2D{30, 0, 4, 4}, Color(1, 1, 1, 1));
  EXPECT_EQ(At(31, 1), kBlue) << "a source rectangle picks part of the texture";

  const std::vector<std::uint8_t> green = {0, 255, 0, 255, 0, 255, 0, 255};
  ASSERT_TRUE(Draw2D::UpdateTexture(texture, green));
  Draw().DrawTexture(texture, Rect2D{0, 20, 20, 10});
  EXPECT_EQ(At(2, 25), (Pixel{0, 255, 0, 255})) << "the upload follows the update";

  Draw2D::DestroyTexture(texture);
  EXPECT_FALSE(Draw2D::TextureExists(texture));
  Draw().Clear(Color::Black());
  Draw().DrawTexture(texture, Rect2D{0, 0, 20, 10});
  EXPECT_EQ(Lit(0, 0, kWidth, kHeight), 0) << "a destroyed texture draws nothing";
}

TEST_F(Draw2DTest, TexturedGeometryMultipliesVertexColours) {
  const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  const TextureId texture = Draw2D::CreateTexture(4, 4, white);
  const Color tint(0, 0, 1);
  const std::vector<Vertex2D> triangle = {
      {{0, 0}, tint, {0, 0}}, {{40, 0}, tint, {1, 0}}, {{0, 40}, tint, {0, 1}}};
  Draw().DrawGeometry(triangle, {}, texture);
  EXPECT_EQ(At(5, 5), kBlue);
  Draw2D::DestroyTexture(texture);
}

TEST_F(Draw2DTest, TextureErrors) {
  LogCapture log;
  EXPECT_FALSE(Draw2D::CreateTexture(0, 4, {}));
  EXPECT_FALSE(Draw2D::CreateTexture(2, 2, std::vector<std::uint8_t>(15)));
  EXPECT_FALSE(Draw2D::UpdateTexture(TextureId{999999}, {}));
  EXPECT_FALSE(Draw2D::LoadTexture("/no/such/picture.png"));
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  EXPECT_TRUE(log.ContainsText("[Draw2D - LoadTexture] Cannot read the picture \"/no/such/picture.png\""));
}

TEST_F(Draw2DTest, PngTexturesLoadWhatWasSaved) {
  Draw().FillRect({0, 0, 4, 4}, Color(1, 0, 0));
  std::string error;
  const auto file = std::filesystem::temp_directory_path() / "tuftmire-draw2d-test.png";
  ASSERT_TRUE(canvas_->SavePng(file, error)) << error;
  const TextureId texture = Draw2D::LoadTexture(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(texture);
  EXPECT_EQ(Draw2D::TextureSize(texture), Vector2(kWidth, kHeight));
  Draw().Clear(Color(0, 0, 1));
  Draw().DrawTexture(texture, Rect2D{0, 0, kWidth, kHeight});
  EXPECT_EQ(At(1, 1), kRed);
  EXPECT_EQ(At(10, 10), kBlack);
  Draw2D::DestroyTexture(texture);
}

TEST_F(Draw2DTest, TextMeasuresAndDrawsInsideItsBox) {
  const Vector2 one = Draw2D::MeasureText("Frame 1", 16);
  const Vector2 longer = Draw2D::MeasureText("Frame 1234", 16);
  const Vector2 twoLines = Draw2D::MeasureText("Frame 1\nFrame 1234", 16);
  EXPECT_GT(one.x, 30);
  EXPECT_GT(longer.x, one.x);
  EXPECT_EQ(twoLines.x, longer.x);
  EXPECT_EQ(twoLines.y, one.y + Draw2D::LineHeight(16));
  EXPECT_GT(Draw2D::MeasureText("Frame", 32).x, Draw2D::MeasureText("Frame", 16).x * 1.8f);
  EXPECT_EQ(Draw2D::MeasureText("", 16).x, 0);

  Draw().DrawText("Frame 1", {4, 4}, 16, Color::White());
  const int inside = Lit(4, 4, 4 + static_cast<int>(one.x) + 1, 4 + static_cast<int>(one.y) + 1);
  EXPECT_GT(inside, 40);
  EXPECT_EQ(Lit(0, 0, kWidth, kHeight), inside) << "nothing outside the measured box";
}

TEST_F(Draw2DTest, TextAlignsOnItsPosition) {
  const Vector2 size = Draw2D::MeasureText("III", 16);
  Draw().DrawText("III", {60, 0}, 16, Color::White(), TextAlign::Right);
  EXPECT_EQ(Lit(0, 0, 60 - static_cast<int>(size.x) - 1, kHeight), 0);
  EXPECT_GT(Lit(60 - static_cast<int>(size.x), 0, 60, kHeight), 0);
  EXPECT_EQ(Lit(61, 0, kWidth, kHeight), 0);

  Draw().Clear(Color::Black());
  Draw().DrawText("III", {32, 20}, 16, Color(1, 0, 0), TextAlign::Center);
  const int left = Lit(0, 20, 32, kHeight);
  const int right = Lit(32, 20, 64, kHeight);
  EXPECT_GT(left, 0);
  EXPECT_NEAR(left, right, (left + right) / 4);
}

TEST_F(Draw2DTest, BrokenUtf8StillDrawsAndMeasures) {
  const std::string broken = "ok\xff\xfe" "ok";
  EXPECT_GT(Draw2D::MeasureText(broken, 16).x, Draw2D::MeasureText("okok", 16).x);
  Draw().DrawText(broken, {0, 0}, 16, Color::White());
  EXPECT_GT(Lit(0, 0, kWidth, kHeight), 0);
}

// Text waits in a batch: whatever is drawn after it still lands on top, a clip set later does
// not cut text drawn before, and sizes and colours mix in one run.
TEST_F(Draw2DTest, BatchedTextKeepsTheDrawingOrder) {
  Draw().DrawText("MMMM", {0, 0}, 24, Color(1, 0, 0));
  Draw().FillRect({0, 0, 20, 30}, Color(0, 0, 1));
  Draw().SetClipRect({100, 0, 28, 64});
  Draw().DrawText("MMMM", {0, 32}, 24, Color(0, 1, 0));
  Draw().ClearClipRect();
  Draw().DrawText("M", {100, 40}, 12, Color::White());
  Draw().DrawText("M", {110, 40}, 20, Color(1, 0, 0));
  int blue = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 20; ++x) blue += At(x, y) == kBlue ? 1 : 0;
  }
  EXPECT_EQ(blue, 20 * 30) << "the rectangle covers the text drawn before it";
  int red = 0;
  for (int x = 20; x < 100; ++x) red += At(x, 10).r > 128 ? 1 : 0;
  EXPECT_GT(red, 0) << "the earlier text outside the rectangle shows";
  EXPECT_EQ(Lit(0, 32, 100, 64), 0) << "clipped text stays inside its clip";
  EXPECT_GT(Lit(100, 40, 110, 64), 0);
  EXPECT_GT(Lit(110, 40, kWidth, 64), 0);
  const int small = Lit(100, 40, 110, 64);

  // Glyphs first met after their texture was drawn from waited apart; the next frame has them
  // with the others.
  Draw().Clear(Color::Black());
  Draw().DrawText("M", {100, 40}, 12, Color::White());
  EXPECT_EQ(Lit(100, 40, 110, 64), small);
  EXPECT_EQ(Lit(0, 0, kWidth, kHeight), small);
}

// Rectangles with fractional edges, some near a pixel's centre, one thinner than a pixel.
constexpr Rect2D kFractionalRects[] = {
    {0, 1228.8f - 1200, 108, 69.12f}, {20.4f, 3.6f, 40.2f, 22.7f}, {5.49f, 6.51f, 10.02f, 9.98f},
    {7, 9, 0.3f, 12.5f},              {-3.7f, -2.2f, 20, 10.6f},   {100.5f, 40.5f, 10, 10},
    {60.25f, 30.75f, 0.5f, 0.5f},
};

// The box of lit pixels, and whether every pixel inside it is lit.
std::pair<Rect2D, bool> LitBox(int width, int height, auto&& lit) {
  int left = width, top = height, right = -1, bottom = -1, count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!lit(x, y)) continue;
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (count == 0) return {Rect2D{}, true};
  const Rect2D box{static_cast<float>(left), static_cast<float>(top),
                   static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1)};
  return {box, count == (right - left + 1) * (bottom - top + 1)};
}

// The filled pixels, clipped to the target, as `lit` finds them after `fill` (which gives the
// target it drew on).
void ExpectFilledPixelsAsDrawn(auto&& fill, auto&& lit) {
  for (const Rect2D& rect : kFractionalRects) {
    Draw2D& draw = fill(rect);
    const Rect2D target{0, 0, static_cast<float>(draw.Width()), static_cast<float>(draw.Height())};
    const auto [box, solid] = LitBox(draw.Width(), draw.Height(), lit);
    const std::optional<Rect2D> pixels = draw.FilledPixels(rect);
    const std::string name = "rectangle at " + std::to_string(rect.x) + "," +
                             std::to_string(rect.y) + " size " + std::to_string(rect.width) +
                             "x" + std::to_string(rect.height);
    EXPECT_TRUE(solid) << name;
    if (!pixels) continue;  // too near a centre to tell: the caller draws it whole
    Rect2D expected = *pixels;
    const float left = std::max(expected.x, target.x);
    const float top = std::max(expected.y, target.y);
    const float right = std::min(expected.x + expected.width, target.width);
    const float bottom = std::min(expected.y + expected.height, target.height);
    expected = right > left && bottom > top ? Rect2D{left, top, right - left, bottom - top}
                                            : Rect2D{};
    EXPECT_EQ(box.x, expected.x) << name;
    EXPECT_EQ(box.y, expected.y) << name;
    EXPECT_EQ(box.width, expected.width) << name;
    EXPECT_EQ(box.height, expected.height) << name;
  }
}

TEST_F(Draw2DTest, FilledPixelsAreThePixelsAFillTakes) {
  int known = 0;
  for (const Rect2D& rect : kFractionalRects) known += Draw().FilledPixels(rect) ? 1 : 0;
  EXPECT_EQ(known, std::size(kFractionalRects)) << "the software renderer's rule is exact";
  ExpectFilledPixelsAsDrawn(
      [&](const Rect2D& rect) -> Draw2D& {
        Draw().Clear(Color::Black());
        Draw().FillRect(rect, Color(1, 0, 0));
        return Draw();
      },
      [&](int x, int y) { return At(x, y) == kRed; });
}

// The GPU renderer, where there is one (Mesa's, drawing off screen): frames drawn by `draw`
// and read back.
class Draw2DGpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa keeps what it allocates at start for the life of the process, from libraries it has
    // unloaded by the time the leak check runs: leave its allocations out.
    __lsan_disable();
#endif
    environment_.Set("SDL_VIDEODRIVER", "offscreen");
    WindowSettings settings;
    settings.title = "Test";
    settings.width = kWidth;
    settings.height = kHeight;
    std::string error;
    window_ = WindowBackend::Create(settings, error);
    if (!window_ || window_->RendererName() == "software") GTEST_SKIP() << "no GPU renderer here";
    frame_.Register(RenderOrder::kUi, [this](Draw2D& target) {
      target_ = &target;
      if (draw) draw(target);
    });
  }
  void TearDown() override {
    frame_.Reset();
    window_.reset();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }

  // Draws a frame (cleared to black) and reads it back; the target it drew on, for questions.
  Draw2D& DrawFrame() {
    std::string error;
    image_.reset();
    if (window_->SaveScreenshot(dir_ / "frame.png", error)) {
      image_ = PngImage::Load(dir_ / "frame.png", error);
    }
    EXPECT_TRUE(image_) << error;
    return *target_;
  }
  Pixel At(int x, int y) const { return image_ ? image_->At(x, y) : Pixel{}; }
  const std::optional<PngImage>& Image() const { return image_; }
  // The largest channel difference from `first` over the next `frames` frames drawn.
  int LargestChangeOverFrames(const PngImage& first, int frames) {
    int largest = 0;
    for (int frame = 0; frame < frames; ++frame) {
      DrawFrame();
      if (!Image()) return 255;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const Pixel a = first.At(x, y);
          const Pixel b = At(x, y);
          for (int d : {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}) {
            largest = std::max(largest, std::abs(d));
          }
        }
      }
    }
    return largest;
  }

  std::function<void(Draw2D&)> draw;

 private:
  Engine engine_;
  testing::TempDir dir_;
  testing::ScopedEnvironment environment_;
  std::unique_ptr<WindowBackend> window_;
  RenderRegistration frame_;
  Draw2D* target_ = nullptr;
  std::optional<PngImage> image_;
};

TEST_F(Draw2DGpuTest, FilledPixelsAreThePixelsAFillTakes) {
  Rect2D drawn;
  draw = [&](Draw2D& target) { target.FillRect(drawn, Color(1, 0, 0)); };
  ExpectFilledPixelsAsDrawn(
      [&](const Rect2D& rect) -> Draw2D& {
        drawn = rect;
        return DrawFrame();
      },
      [&](int x, int y) { return At(x, y).r > 128; });
}

// What lies wholly beyond the target's edges is not drawn at all; fills, textures and text that
// reach into the target from beyond an edge still draw what falls inside, to the last row and
// column.
TEST_F(Draw2DGpuTest, WhatReachesIntoTheTargetFromBeyondItsEdgesStillDraws) {
  const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  const TextureId texture = Draw2D::CreateTexture(4, 4, white);
  ASSERT_TRUE(texture);
  draw = [&](Draw2D& target) {
    target.FillRect({100, kHeight - 0.6f, 10, 10}, Color(1, 0, 0));   // its last row
    target.FillRect({kWidth - 0.6f, 20, 10, 4}, Color(1, 0, 0));     // its last column
    target.FillRect({-9.4f, 40, 10, 4}, Color(1, 0, 0));              // its first column
    target.FillRect({20, kHeight + 0.1f, 10, 10}, Color(1, 0, 0));    // wholly below
    target.DrawTexture(texture, {50, -3.4f, 4, 4}, Color(0, 1, 0));  // its first row
    target.DrawTexture(texture, {kWidth + 0.2f, 50, 4, 4}, Color(0, 1, 0));  // wholly right
    target.DrawText("8", {70, kHeight - 4.0f}, 16, Color(0, 0, 1));  // its top in the last rows
  };
  DrawFrame();
  ASSERT_TRUE(Image());
  EXPECT_GT(At(105, kHeight - 1).r, 128);
  EXPECT_LE(At(105, kHeight - 2).r, 128);
  EXPECT_GT(At(kWidth - 1, 21).r, 128);
  EXPECT_LE(At(kWidth - 2, 21).r, 128);
  EXPECT_GT(At(0, 41).r, 128);
  EXPECT_LE(At(1, 41).r, 128);
  EXPECT_GT(At(51, 0).g, 128);
  EXPECT_LE(At(51, 1).g, 128);
  int ink = 0;
  for (int y = kHeight - 4; y < kHeight; ++y) {
    for (int x = 66; x < 86; ++x) ink += At(x, y).b > 64 ? 1 : 0;
  }
  EXPECT_GT(ink, 0) << "the top of the text";
  Draw2D::DestroyTexture(texture);
}

// A texture drawn scaled at the same place frame after frame is drawn from a copy at its drawn
// size after the first frames; it looks as the scaled texture did, to a level of rounding, at
// edges between pixels and through their centres.
TEST_F(Draw2DGpuTest, ScaledTexturesDrawnAgainLookAsBefore) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool clear = (x + y) % 4 == 0;
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 50),
                               200, static_cast<std::uint8_t>(clear ? 0 : 120 + x * 30)});
    }
  }
  const TextureId texture = Draw2D::CreateTexture(5, 6, rgba);
  ASSERT_TRUE(texture);
  Vector2 corner{5.3f, 7.8f};
  draw = [&](Draw2D& target) {
    target.FillRect({0, 0, kWidth, kHeight}, Color(0.2f, 0.4f, 0.1f));
    target.DrawTexture(texture, {1, 1, 4, 5}, {corner.x, corner.y, 37.3f, 41.6f},
                       Color(1, 0.8f, 0.6f, 0.9f));
    target.DrawTexture(texture, {0, 0, 5, 6}, {70.4f, 20.25f, 10, 12}, Color::White());
    // Edges through pixel centres, which a copy might not cover alike.
    target.DrawTexture(texture, {0, 0, 5, 6}, {100.5f, 30.5f, 12, 7}, Color::White());
  };
  DrawFrame();
  ASSERT_TRUE(Image());
  const PngImage first = *Image();
  EXPECT_LE(LargestChangeOverFrames(first, 3), 1);
  corner = {30.6f, 2.1f};  // moved: drawn as it is until it stays
  DrawFrame();
  ASSERT_TRUE(Image());
  EXPECT_NE(At(40, 20), first.At(40, 20));
  Draw2D::DestroyTexture(texture);
}

// Text drawn the same in frames running is drawn whole from a texture of its own after the first
// frames; it looks as its glyphs drawn one by one did (overlapping glyphs to a level of rounding),
// under a clip and tinted, and a text that changes still draws.
TEST_F(Draw2DGpuTest, TextDrawnAgainLooksAsBefore) {
  std::string counter = "1";
  draw = [&](Draw2D& target) {
    target.FillRect({0, 0, kWidth, kHeight}, Color(0.1f, 0.2f, 0.5f));
    target.DrawText("AVAWAY fj\nWave", {64.4f, 2.6f}, 17, Color(1, 0.9f, 0.2f, 0.8f),
                    TextAlign::Center);
    target.SetClipRect({0, 40, 30, 10});
    target.DrawText("Tiny", {3, 36}, 12, Color::White());
    target.ClearClipRect();
    target.DrawText(counter, {100, 40}, 14, Color::White(), TextAlign::Right);
  };
  DrawFrame();
  ASSERT_TRUE(Image());
  const PngImage first = *Image();
  EXPECT_LE(LargestChangeOverFrames(first, 3), 1);
  counter = "22";
  DrawFrame();
  int changed = 0;
  for (int y = 40; y < kHeight; ++y) {
    for (int x = 70; x < 100; ++x) changed += At(x, y) == first.At(x, y) ? 0 : 1;
  }
  EXPECT_GT(changed, 0) << "the new count shows";
}

}  // namespace
}  // namespace tuft
