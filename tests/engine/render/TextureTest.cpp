// Readable textures: pixel orientation against PNG files written by other code, loading errors,
// and the drawable copy following Apply.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/PngImage.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

class TextureTest : public ::testing::Test {
 protected:
  // Holds the files a test writes, with paths built as dir_ / "name".
  testing::TempDir dir_;
};

TEST_F(TextureTest, LoadedPngCountsRowsUpFromTheBottomLeft) {
  // A 4x3 picture drawn by the software renderer, whose pixels count from the top left.
  std::string error;
  auto canvas = OffscreenCanvas::Create(4, 3, error);
  ASSERT_TRUE(canvas) << error;
  // Gives the pixels not painted below a known opaque black, which is checked at (0, 0).
  canvas->Draw().Clear(Color::Black());
  canvas->Draw().FillRect({0, 0, 1, 1}, Color(1, 0, 0));  // top left of the picture
  canvas->Draw().FillRect({3, 2, 1, 1}, Color(0, 0, 1));  // bottom right
  // The third mark is off the corners, so a mirrored or rotated picture cannot pass by chance.
  canvas->Draw().FillRect({1, 2, 1, 1}, Color(0, 1, 0));
  ASSERT_TRUE(canvas->SavePng(dir_ / "corners.png", error)) << error;

  auto texture = Texture2D::Load(dir_ / "corners.png", error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->Height(), 3);
  EXPECT_TRUE(texture->IsReadable());
  // The name is taken from the file name without its extension.
  EXPECT_EQ(texture->Name(), "corners");
  // Canvas row r becomes texture row 3 - 1 - r: the red pixel on canvas row 0 is at y = 2, and the
  // blue and green ones on row 2 are at y = 0.
  EXPECT_EQ(texture->GetPixel32(0, 2), kRed);
  EXPECT_EQ(texture->GetPixel32(3, 0), kBlue);
  EXPECT_EQ(texture->GetPixel32(1, 0), kGreen);
  EXPECT_EQ(texture->GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
  const Color red = texture->GetPixel(0, 2);
  EXPECT_FLOAT_EQ(red.r, 1);
  EXPECT_FLOAT_EQ(red.g, 0);
  EXPECT_FLOAT_EQ(red.a, 1);
  // Outside the picture the edge repeats, as a smaller texture over a larger grid needs.
  EXPECT_EQ(texture->GetPixel32(9, -4), kBlue);
  // Each coordinate is clamped separately: x = -1 becomes 0 and y = 7 becomes 2, which is the red
  // top-left pixel.
  EXPECT_EQ(texture->GetPixel32(-1, 7), kRed);
  // A loaded texture has its drawable copy straight away, without a call to Apply.
  EXPECT_TRUE(texture->Id());
}

TEST_F(TextureTest, CreatedTextureWritesTheBottomRowLastInItsPng) {
  auto texture = Texture2D::Create(3, 2, "made");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->GetPixel32(1, 1), (Color32{0, 0, 0, 0})) << "starts transparent";
  texture->SetPixel(0, 0, Color(1, 0, 0));
  texture->SetPixel32(2, 1, kBlue);
  texture->SetPixel(1, 0, Color(0, 2.0f, -1.0f, 0.5f));  // clamped to 0..1
  // Green 2.0 and blue -1.0 are clamped to 255 and 0, and the alpha of 0.5 gives 127.5, rounded to
  // 128.
  EXPECT_EQ(texture->GetPixel32(1, 0), (Color32{0, 255, 0, 128}));
  std::string error;
  ASSERT_TRUE(texture->SavePng(dir_ / "made.png", error)) << error;

  const auto image = PngImage::Load(dir_ / "made.png", error);
  ASSERT_TRUE(image) << error;
  // With two rows, texture y = 0 is image row 1 and texture y = 1 is image row 0, where the blue
  // pixel is expected next.
  EXPECT_EQ(image->At(0, 1), (Pixel{255, 0, 0, 255})) << "bottom-left pixel is the last row";
  EXPECT_EQ(image->At(2, 0), (Pixel{0, 0, 255, 255}));
  auto again = Texture2D::Load(dir_ / "made.png", error);
  ASSERT_TRUE(again) << error;
  // The pixels are copied into vectors to be compared as a whole, transparent and half-transparent
  // ones included. Taking begin and end from separate Pixels32 calls works only because both refer
  // to the texture's own storage.
  EXPECT_EQ(std::vector<Color32>(again->Pixels32().begin(), again->Pixels32().end()),
            std::vector<Color32>(texture->Pixels32().begin(), texture->Pixels32().end()));
}

TEST_F(TextureTest, MissingAndBrokenFilesGiveAClearError) {
  // Started before the first load so that the check for an empty log covers all three failed
  // loads.
  LogCapture log;
  std::string error;
  EXPECT_EQ(Texture2D::Load(dir_ / "nothing.png", error), nullptr);
  EXPECT_EQ(error, "Cannot read the texture \"" + (dir_ / "nothing.png").string() +
                       "\": the file does not exist.");
  testing::WriteFile(dir_ / "text.png", "not a picture");
  // Cleared so that the text checked next can only come from this call.
  error.clear();
  EXPECT_EQ(Texture2D::Load(dir_ / "text.png", error), nullptr);
  // Finding the text at position 0 means the message starts with it. The reason inside the
  // brackets is left open and only shown if the check fails.
  EXPECT_EQ(error.rfind("Cannot read the texture \"" + (dir_ / "text.png").string() +
                            "\": it is not a picture (",
                        0),
            0u)
      << error;
  EXPECT_EQ(Texture2D::Load(dir_.Path(), error), nullptr) << "a folder is not a file";
  EXPECT_TRUE(log.Lines().empty()) << "the caller reports the error";

  auto texture = Texture2D::Create(2, 2);
  // Saving does not create missing folders; it fails and names the folder in the error.
  EXPECT_FALSE(texture->SavePng(dir_ / "none" / "x.png", error));
  EXPECT_EQ(error, "Cannot write the texture \"" + (dir_ / "none" / "x.png").string() +
                       "\": the folder \"" + (dir_ / "none").string() + "\" does not exist.");
}

// Loading many files at once (on worker threads) gives, file by file and in order, what Load
// gives for each: the same pixels, the same errors.
TEST_F(TextureTest, LoadAllGivesWhatLoadGivesForEachFileInOrder) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path shipped = std::filesystem::path(TUFT_DATA_DIR) / "textures";
  // The iterator gives files in no particular order. That does no harm, since the same list drives
  // both LoadAll and the single loads.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  }
  testing::WriteFile(dir_ / "text.png", "not a picture");
  // The missing file goes between good pictures and the broken one at the end, so a result that
  // slipped out of its place would show up.
  files.insert(files.begin() + 1, dir_ / "nothing.png");
  files.push_back(dir_ / "text.png");
  // Guards against passing on a nearly empty folder: with the two bad files counted, at least nine
  // pictures have to be found.
  ASSERT_GT(files.size(), 10u);

  const std::vector<Texture2D::Loaded> loaded = Texture2D::LoadAll(files);
  // Has to be fatal, because the loop below indexes loaded by the positions in files.
  ASSERT_EQ(loaded.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].string());
    std::string error;
    const auto one = Texture2D::Load(files[i], error);
    EXPECT_EQ(loaded[i].error, error);
    // Both loads have to succeed or both fail. Being fatal, it also keeps the lines below from
    // using a null texture when only one of them failed.
    ASSERT_EQ(loaded[i].texture == nullptr, one == nullptr);
    if (!one) continue;
    EXPECT_EQ(loaded[i].texture->Name(), one->Name());
    EXPECT_EQ(std::vector<Color32>(loaded[i].texture->Pixels32().begin(),
                                   loaded[i].texture->Pixels32().end()),
              std::vector<Color32>(one->Pixels32().begin(), one->Pixels32().end()));
  }
  EXPECT_TRUE(Texture2D::LoadAll({}).empty());
}

TEST_F(TextureTest, BadSizesAndCoordinatesAreLoggedAndChangeNothing) {
  LogCapture log;
  // A refused size gives a null pointer and a logged error, not an empty texture.
  EXPECT_EQ(Texture2D::Create(0, 5), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Texture2D - Create] A texture of 0x5 pixels cannot be made; each side "
                           "must be 1 to 16384."));
  auto texture = Texture2D::Create(2, 2, "small");
  // Columns run from 0 to 1 here. Unlike reads, which repeat the edge, writes outside the picture
  // are refused.
  texture->SetPixel32(2, 0, kRed);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Texture2D - SetPixel] (2, 0) is outside \"small\" of 2x2 pixels."));
  // Pixel (1, 0) is where a clamped write to (2, 0) would have landed, so it must still be
  // transparent.
  EXPECT_EQ(texture->GetPixel32(1, 0), (Color32{0, 0, 0, 0}));
  const std::vector<Color32> three(3, kRed);
  // A 2 x 2 texture takes exactly 4 pixels; with 3 the call returns false and logs the mismatch.
  EXPECT_FALSE(texture->SetPixels32(three));
  EXPECT_TRUE(log.ContainsText("3 pixels given for \"small\" of 2x2; expected 4."));
}

TEST_F(TextureTest, UnreadableTexturesKeepNoPixels) {
  auto texture = Texture2D::Create(2, 2, "sky");
  texture->SetPixel32(0, 0, kGreen);
  // Passing true hands the pixels to the drawable copy and then drops the readable ones.
  texture->Apply(true);
  EXPECT_FALSE(texture->IsReadable());
  EXPECT_TRUE(texture->Pixels32().empty());
  LogCapture log;
  // The pixel was green before Apply, so transparent here means the value is gone and the read
  // fell back to a default, with an error in the log.
  EXPECT_EQ(texture->GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Texture2D - GetPixel] \"sky\" is not readable; keep it readable to "
                           "read its pixels."));
  EXPECT_EQ(Draw2D::TextureSize(texture->Id()), (Vector2{2, 2})) << "still drawable";
}

TEST_F(TextureTest, ApplyHandsNewPixelsToTheDrawableCopy) {
  auto texture = Texture2D::Create(2, 1);
  texture->SetPixel32(0, 0, kRed);
  texture->SetPixel32(1, 0, kRed);
  texture->Apply();
  std::string error;
  auto canvas = OffscreenCanvas::Create(4, 2, error);
  ASSERT_TRUE(canvas) << error;
  // The 2 x 1 texture is stretched over the whole 4 x 2 canvas.
  canvas->Draw().DrawTexture(texture->Id(), {0, 0, 4, 2});
  EXPECT_EQ(canvas->PixelAt(0, 0), (Pixel{255, 0, 0, 255}));

  // SetPixel32 changes only the readable pixels; the drawable copy keeps the red ones until the
  // next Apply.
  texture->SetPixel32(0, 0, kBlue);
  texture->SetPixel32(1, 0, kBlue);
  canvas->Draw().DrawTexture(texture->Id(), {0, 0, 4, 2});
  EXPECT_EQ(canvas->PixelAt(0, 0), (Pixel{255, 0, 0, 255})) << "not applied yet";
  texture->Apply();
  canvas->Draw().DrawTexture(texture->Id(), {0, 0, 4, 2});
  EXPECT_EQ(canvas->PixelAt(0, 0), (Pixel{0, 0, 255, 255}));

  // The id is kept aside because the texture can no longer be asked for it after the reset, which
  // drops its only owner.
  const TextureId id = texture->Id();
  texture.reset();
  EXPECT_FALSE(Draw2D::TextureExists(id)) << "the drawable copy goes with the texture";
}

TEST_F(TextureTest, SpritesCutRegionsCountedFromTheBottomLeft) {
  auto texture = Texture2D::Create(8, 4, "sheet");
  // The region starts at column 2 and row 1 from the bottom, is 4 x 2 pixels large, and has 2
  // pixels per world unit.
  auto sprite = Sprite::Create(texture, Rect2D{2, 1, 4, 2}, {0, 0}, 2);
  ASSERT_TRUE(sprite);
  const Rect2D source = sprite->SourceRect();
  EXPECT_FLOAT_EQ(source.x, 2);
  EXPECT_FLOAT_EQ(source.y, 1) << "4 - 1 - 2 rows from the top";
  // The UV values are fractions of the 8 x 4 texture: 2 / 8 = 0.25 for x and 2 / 4 = 0.5 for the
  // height.
  EXPECT_FLOAT_EQ(sprite->UvRect().x, 0.25f);
  EXPECT_FLOAT_EQ(sprite->UvRect().height, 0.5f);
  // 4 x 2 pixels at 2 pixels per unit.
  EXPECT_EQ(sprite->WorldSize(), (Vector2{2, 1}));
  // Without a name of its own, a sprite takes the name of its texture.
  EXPECT_EQ(Sprite::Create(texture)->Name(), "sheet");

  LogCapture log;
  // Columns 6 to 9 would be needed, but the texture ends at column 7. Such a region is refused,
  // not cut to fit.
  EXPECT_EQ(Sprite::Create(texture, Rect2D{6, 0, 4, 4}, {0.5f, 0.5f}, 100, "wide"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Sprite - Create] The region (6, 0, 4, 4) of the sprite \"wide\" must "
                           "be non-empty and inside its texture of 8x4 pixels."));
  EXPECT_EQ(Sprite::Create(nullptr, "none"), nullptr);
}

TEST_F(TextureTest, ShippedFieldPicturesLoadWithTheirParticleTwins) {
  const std::filesystem::path folder = std::filesystem::path(TUFT_DATA_DIR) / "textures";
  for (const char* name : {"field_flowers", "field_stripes_heart", "field_rings"}) {
    SCOPED_TRACE(name);
    std::string error;
    auto grass = Texture2D::Load(folder / (std::string(name) + ".png"), error);
    ASSERT_TRUE(grass) << error;
    auto particles = Texture2D::Load(folder / (std::string(name) + "_particles.png"), error);
    ASSERT_TRUE(particles) << error;
    // One pixel a blade of the default field's 24 x 40 grid.
    EXPECT_EQ(grass->Width(), 24);
    EXPECT_EQ(grass->Height(), 40);
    // The twin needs the same size so that one pixel position means the same blade in both
    // pictures.
    EXPECT_EQ(particles->Width(), grass->Width());
    EXPECT_EQ(particles->Height(), grass->Height());
    // The fatal check stops at the first transparent pixel instead of reporting up to 960 of them.
    for (const Color32& pixel : grass->Pixels32()) ASSERT_EQ(pixel.a, 255) << "every blade shows";
  }
}

TEST_F(TextureTest, MaterialsAreSharedByPointerAndClonedApart) {
  auto shared = Material::Create(Color(0, 1, 0), "grass");
  // Copies the pointer, not the material, so the colour set next is seen through both names.
  auto sameColour = shared;
  shared->SetColor(Color(0, 0.5f, 0));
  EXPECT_EQ(sameColour->Color(), Color(0, 0.5f, 0));
  auto copy = shared->Clone();
  copy->SetColor(Color(1, 0, 0));
  EXPECT_EQ(shared->Color(), Color(0, 0.5f, 0));
  EXPECT_EQ(copy->Name(), "grass");
  // A clone takes over the name but gets an id of its own, so materials have to be told apart by
  // id and not by name.
  EXPECT_NE(copy->InstanceId(), shared->InstanceId());
  // Without a main texture the id is empty and tests as false.
  EXPECT_FALSE(shared->MainTextureId());
  auto texture = Texture2D::Create(1, 1);
  shared->SetMainTexture(texture);
  EXPECT_EQ(shared->MainTextureId(), texture->Id());
}

}  // namespace
}  // namespace tuft
