/*
 * Checks that a stage file is turned into the draw settings its kind asks for. The fixture writes
 * a small picture into a temporary data folder, and a helper saves JSON text there and loads it as
 * a stage. Good files are checked for their colours and pixels, and bad ones for a message that
 * gives the JSON path and the problem. The shipped stage files are then loaded from the real data
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "model/DrawSettingsData.h"
#include "model/SolidColorDrawData.h"
#include "model/TextureColorDrawData.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

namespace fs = std::filesystem;
using tuft::testing::TempDir;
using tuft::testing::WriteFile;

class DrawSettingsDataLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "textures");
    auto picture = Texture2D::Create(2, 3, "Flowers");
    // One pixel at the far corner of the 2 by 3 picture gets a known colour, which the texture
    // test looks for.
    picture->SetPixel32(1, 2, Color32(250, 200, 10, 255));
    std::string error;
    ASSERT_TRUE(picture->SavePng(dir / "textures/flowers.png", error)) << error;
  }
  // Loads `content` as a stage file; on failure `error` holds the message after the file name.
  std::shared_ptr<DrawSettingsData> LoadText(const std::string& content, std::string& error) {
    const fs::path file = dir / "stage.json";
    WriteFile(file, content);
    // The temporary folder is also passed as the data folder, so textures/flowers.png in a stage
    // text finds the picture saved in SetUp.
    auto data = DrawSettingsData::Load(file, dir.Path(), error);
    const std::string prefix = file.string() + ": ";
    // The prefix is cut only when it is really there. A message without the file name stays as it
    // is, and success leaves error untouched.
    if (!data && error.rfind(prefix, 0) == 0) error = error.substr(prefix.size());
    return data;
  }
  TempDir dir;
};

TEST_F(DrawSettingsDataLoadTest, SolidSettingsCarryTheirNameAndColours) {
  std::string error;
  auto data = LoadText(R"({"name": "Meadow", "kind": "solid",
                           "mainGrassColor": "#336600", "particleColor": "#FF000080"})",
                       error);
  ASSERT_TRUE(data) << error;
  // The kind decides which class is created, so the cast checks that choice before the colours are
  // read.
  auto* solid = dynamic_cast<SolidColorDrawData*>(data.get());
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->Name(), "Meadow");
  // 0x33 is 51 and 51 / 255 = 0.2; 0x66 is 102, which gives 0.4. Without alpha digits the colour
  // is opaque.
  EXPECT_EQ(solid->mainGrassColor, Color(0.2f, 0.4f, 0, 1));
  // The last two digits are alpha: 0x80 is 128 of 255.
  EXPECT_EQ(solid->particleColor, Color(1, 0, 0, 128.0f / 255.0f));
}

TEST_F(DrawSettingsDataLoadTest, TextureSettingsReadTheirPicturesFromTheDataFolder) {
  std::string error;
  auto data = LoadText(R"({"name": "Sunflowers", "kind": "texture",
                           "mainGrassTexture": "textures/flowers.png",
                           "particleTexture": "textures/flowers.png"})",
                       error);
  ASSERT_TRUE(data) << error;
  auto* textured = dynamic_cast<TextureColorDrawData*>(data.get());
  ASSERT_NE(textured, nullptr);
  ASSERT_TRUE(textured->mainGrassTexture);
  EXPECT_EQ(textured->mainGrassTexture->Width(), 2);
  // Coordinates past the edge wrap round: 5 mod 2 = 1 and 5 mod 3 = 2, which is the coloured pixel
  // that (1, 2) reads directly.
  EXPECT_EQ(textured->GrassColor(5, 5), Color32(250, 200, 10, 255).ToColor());
  EXPECT_EQ(textured->ParticleColor(1, 2), Color32(250, 200, 10, 255).ToColor());
}

// Loading stops at the first problem, so a case may lack more than its message says: the one with
// an empty name has no colours either, yet only the name is reported. Fields are also checked
// against the kind, so a solid stage that names a texture is refused even though the picture
// exists.
TEST_F(DrawSettingsDataLoadTest, BadFilesAreRefusedWithThePathAndTheProblem) {
  struct Case {
    const char* content;
    const char* message;
  } cases[] = {
      {R"([1, 2])", "$ expected an object, found an array"},
      {R"({"kind": "solid", "mainGrassColor": "#000000", "particleColor": "#000000"})",
       "$.name is missing"},
      {R"({"name": "", "kind": "solid"})",
       "$.name expected a text that is not empty, found the text \"\""},
      {R"({"name": "A", "kind": "striped"})",
       "$.kind expected \"solid\" or \"texture\", found the text \"striped\""},
      {R"({"name": "A", "kind": 3})",
       "$.kind expected a text that is not empty, found the number 3"},
      {R"({"name": "A", "kind": "solid", "particleColor": "#000000"})",
       "$.mainGrassColor is missing"},
      {R"({"name": "A", "kind": "solid", "mainGrassColor": "green", "particleColor": "#000000"})",
       "$.mainGrassColor expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found the text "
       "\"green\""},
      {R"({"name": "A", "kind": "solid", "mainGrassColor": "#00FF00", "particleColor": "#12345G"})",
       "$.particleColor expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found the text "
       "\"#12345G\""},
      {R"({"name": "A", "kind": "solid", "mainGrassColor": [0, 1, 0], "particleColor": "#000000"})",
       "$.mainGrassColor expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found an array"},
      {R"({"name": "A", "kind": "solid", "mainGrassColor": "#00FF00", "particleColor": "#000000",
           "mainGrassTexture": "textures/flowers.png"})",
       "$.mainGrassTexture is not a known field"},
      {R"({"name": "A", "kind": "texture", "mainGrassTexture": "textures/flowers.png"})",
       "$.particleTexture is missing"},
      {R"({"name": "A", "kind": "texture", "mainGrassTexture": "textures/none.png",
           "particleTexture": "textures/flowers.png"})",
       "$.mainGrassTexture names the picture \"textures/none.png\", which cannot be read: "},
      {R"({"name": "A", "kind": "solid",)", "is not valid JSON: "},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadText(c.content, error)) << c.content;
    // Only the start is compared, because messages such as the one for invalid JSON go on with
    // details after the colon.
    EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << c.content;
  }
}

TEST_F(DrawSettingsDataLoadTest, AMissingFileSaysWhichFile) {
  std::string error;
  // Load is called directly because LoadText would create the file and cut its name from the
  // message.
  EXPECT_FALSE(DrawSettingsData::Load(dir / "nothing.json", dir.Path(), error));
  EXPECT_EQ(error, (dir / "nothing.json").string() +
                       ": cannot be read; is --data-dir the game's data folder?");
}

// The shipped stages: every file loads, there are at least five, and a picture shows on one.
TEST(ShippedStagesTest, EveryStageFileLoads) {
  const fs::path dataDir = TUFT_DATA_DIR;
  int stages = 0;
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(dataDir / "stages")) {
    // Files of other types in the folder are passed over and do not count as stages.
    if (entry.path().extension() != ".json") continue;
    std::string error;
    auto data = DrawSettingsData::Load(entry.path(), dataDir, error);
    ASSERT_TRUE(data) << error;
    ++stages;
    if (auto* textured = dynamic_cast<TextureColorDrawData*>(data.get())) {
      ++pictures;
      // A picture of a single colour would look like a solid stage, so a textured one must offer
      // at least two.
      EXPECT_GT(textured->AllGrassColors().size(), 1u) << entry.path();
    }
  }
  // The totals also catch a folder with no stage files, where the loop would check nothing and
  // pass.
  EXPECT_GE(stages, 5);
  EXPECT_GE(pictures, 1);
}

}  // namespace
}  // namespace tuft
