/*
 * Checks the looks of upgrade levels from two sides. The shipped data is loaded as a whole and
 * walked level by level, to prove that each level has a picture and that its texts exist and
 * format in each language. Small JSON entries built in the test then go through the same reader
 * with pictures in a temporary folder, to pin down which files are accepted and the exact error
 * for the others.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Culture.h"
#include "engine/text/Localization.h"
#include "game/EconomyData.h"
#include "support/TempDir.h"
#include "ui/AbbrevationUtility.h"

namespace tuft {
namespace {

using json = nlohmann::json;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Continues after the inserted text, so a replacement that contains `from` is not replaced
    // again and the loop ends.
    at += to.size();
  }
  return text;
}

class ShippedVisualsTest : public ::testing::Test {
 protected:
  ShippedVisualsTest() {
    std::string error;
    EXPECT_TRUE(EconomyData::Load(TUFT_DATA_DIR, data, error)) << error;
    EXPECT_TRUE(table.LoadDirectory(std::filesystem::path(TUFT_DATA_DIR) / "localization"));
  }

  EconomyData data;
  Localization table;
};

TEST_F(ShippedVisualsTest, EveryLevelHasALookWithItsOwnPicture) {
  ASSERT_FALSE(data.upgrades.empty());
  for (const auto& upgrade : data.upgrades) {
    const std::string type(UpgradeTypeName(upgrade->upgradeTypedData));
    ASSERT_TRUE(upgrade->visual) << type;
    ASSERT_FALSE(upgrade->visual->LevelsSettings.empty()) << type;
    // A look applies from its startUseLevel on, so the first has to start at 0 or the lowest
    // levels would have none. The check below keeps each start under MaxLevel, since a later one
    // could never be shown.
    EXPECT_EQ(upgrade->visual->LevelsSettings.front().startUseLevel, 0) << type;
    for (const LevelVisualData& level : upgrade->visual->LevelsSettings) {
      EXPECT_LT(level.startUseLevel, upgrade->MaxLevel()) << type;
      ASSERT_TRUE(level.upgradeSprite) << type << " from level " << level.startUseLevel;
      EXPECT_EQ(level.upgradeSprite->Texture()->Width(), 96) << type;
      EXPECT_EQ(level.upgradeSprite->Texture()->Height(), 96) << type;
    }
  }
  // One picture file is one sprite, whichever levels show it.
  const auto& drone = *data.upgrades.at(2);
  ASSERT_EQ(drone.upgradeTypedData, UpgradeType::Drone1);
  ASSERT_EQ(drone.visual->LevelsSettings.size(), 2u);
  // Compares the sprites themselves, not their contents: two separate loads of the same picture
  // would fail here.
  EXPECT_EQ(drone.visual->LevelsSettings[0].upgradeSprite,
            drone.visual->LevelsSettings[1].upgradeSprite);
}

// Every caption term has a text in every language, and every text formats at every level the
// way the buttons format it: descriptions with the level's value, levels with a number, prices
// with an already abbreviated amount.
TEST_F(ShippedVisualsTest, EveryTermIsTranslatedAndFormatsAtEveryLevel) {
  const std::vector<std::string> languages = table.AvailableLanguages();
  ASSERT_GE(languages.size(), 2u);
  for (const std::string& language : languages) {
    ASSERT_TRUE(table.SetLanguage(language));
    // Every language except "de" is formatted as en-US, so adding another language to the data
    // means extending this choice to test it with its own culture.
    const Culture* culture = Culture::Find(language == "de" ? "de-DE" : "en-US");
    ASSERT_NE(culture, nullptr);
    for (const auto& upgrade : data.upgrades) {
      const std::string type(UpgradeTypeName(upgrade->upgradeTypedData));
      for (std::int32_t n = 0; n < upgrade->MaxLevel(); ++n) {
        // Indexing the visual by level finds the look in force at that level, so several values of
        // n can share one look.
        const LevelVisualData& look = *(*upgrade->visual)[n];
        const std::string where = language + " " + type + " level " + std::to_string(n);
        std::string text;
        for (const std::string* term :
             {&look.name, &look.levelFormat, &look.descriptionFormat, &look.priceFormat}) {
          EXPECT_TRUE(table.TryGetTranslation(*term, text)) << where << ": " << *term;
        }
        const double value = upgrade->values[static_cast<std::size_t>(n)];
        // An abbreviated value reaches the format as finished text, a plain one as a number that
        // the format's own specifier still shapes. The test must make the same choice as the look,
        // because a format can suit one kind and not the other.
        const FormatArg shown = look.useAbbreviateNumber
                                    ? FormatArg(AbbrevationUtility::AbbreviateNumber(value))
                                    : FormatArg(value);
        std::string problem;
        // `{nl}` marks a line break and is not a numbered placeholder, so it has to be replaced
        // before the composite formatter sees the text.
        const std::string description =
            ReplaceAll(table.Translate(look.descriptionFormat), "{nl}", "\n");
        EXPECT_TRUE(TryFormatComposite(description, {&shown, 1}, *culture, &problem))
            << where << ": " << problem;
        // Levels count from 0 in the data but are shown from 1.
        const FormatArg level(n + 1);
        EXPECT_TRUE(
            TryFormatComposite(table.Translate(look.levelFormat), {&level, 1}, *culture, &problem))
            << where << ": " << problem;
        const FormatArg price(AbbrevationUtility::AbbreviateNumber(upgrade->cost[0]));
        EXPECT_TRUE(
            TryFormatComposite(table.Translate(look.priceFormat), {&price, 1}, *culture, &problem))
            << where << ": " << problem;
      }
    }
  }
}

// A minimal upgrade with two levels, complete apart from the looks under test, so that an error
// can only come from those.
json Entry(json visualLevels) {
  return {{"upgradeTypedData", "Restart"},
          {"upgradeObjectTypedData", "Grass"},
          {"costType", "Level"},
          {"values", {0, 1}},
          {"cost", {12, 0}},
          {"visual", {{"LevelsSettings", std::move(visualLevels)}}}};
}

json Look(const char* picture) {
  return {{"startUseLevel", 0}, {"name", "upgrade_restart_title"}, {"upgradeSprite", picture}};
}

class EconomyDataPictureTest : public ::testing::Test {
 protected:
  EconomyDataPictureTest() {
    std::filesystem::create_directories(dir / "textures");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test reads it. It exists but holds no image, which sets it apart from a missing
    // file.
    std::ofstream(dir / "textures/broken.png") << "not a picture";
    // The unequal sides, 4 by 2, would reveal a swap of width and height.
    auto texture = Texture2D::Create(4, 2);
    std::string error;
    EXPECT_TRUE(texture->SavePng(dir / "textures/good.png", error)) << error;
  }

  bool Read(json levels, std::vector<std::shared_ptr<UpgradeData>>& upgrades, std::string& error) {
    return EconomyData::ReadUpgrades({{"upgrades", {Entry(std::move(levels))}}}, upgrades, error,
                                     dir);
  }

  // A folder of its own: the tests of this fixture run side by side under CTest.
  testing::TempDir temp;
  // Has to follow `temp`, because members are initialised in order of declaration and this one
  // reads its path.
  const std::filesystem::path dir = temp.Path();
};

TEST_F(EconomyDataPictureTest, APictureIsReadRelativeToTheDataFolder) {
  std::vector<std::shared_ptr<UpgradeData>> upgrades;
  std::string error;
  ASSERT_TRUE(Read({Look("textures/good.png")}, upgrades, error)) << error;
  const auto& sprite = upgrades.at(0)->visual->LevelsSettings.at(0).upgradeSprite;
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Texture()->Width(), 4);
  EXPECT_EQ(sprite->Texture()->Height(), 2);
}

TEST_F(EconomyDataPictureTest, AMissingOrUnreadablePictureIsOneLineNamingThePath) {
  std::vector<std::shared_ptr<UpgradeData>> upgrades;
  std::string error;
  // The good picture comes first to show that the index in the error, [1], is that of the failing
  // look, and that one bad look keeps the whole upgrade out of the result.
  EXPECT_FALSE(Read({Look("textures/good.png"), Look("textures/none.png")}, upgrades, error));
  EXPECT_EQ(error,
            "$.upgrades[0].visual.LevelsSettings[1].upgradeSprite names the picture "
            "\"textures/none.png\", which cannot be read: Cannot read the texture \"" +
                (dir / "textures/none.png").string() + "\": the file does not exist.");
  EXPECT_TRUE(upgrades.empty());

  EXPECT_FALSE(Read({Look("textures/broken.png")}, upgrades, error));
  EXPECT_EQ(
      error.rfind("$.upgrades[0].visual.LevelsSettings[0].upgradeSprite names the picture "
                  "\"textures/broken.png\", which cannot be read: Cannot read the texture \"" +
                      (dir / "textures/broken.png").string() + "\": it is not a picture",
                  0),
      0u)
      << error;

  EXPECT_FALSE(Read({Look("")}, upgrades, error));
  // The same `error` string served the two reads before, so the exact match also proves that each
  // failure replaces the old message and does not append to it.
  EXPECT_EQ(error,
            "$.upgrades[0].visual.LevelsSettings[0].upgradeSprite expected a text that is "
            "not empty, found the text \"\"");
}

}  // namespace
}  // namespace tuft
