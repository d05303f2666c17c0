#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "boosters/BonusData.h"
#include "boosters/FlyingMoneySettings.h"
#include "boosters/GrowBusterSettings.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

// A data folder holding one file under boosters/.
class BoosterDataTest : public ::testing::Test {
 protected:
  void Write(const char* name, const std::string& text) {
    std::filesystem::create_directories(dir.Path() / "boosters");
    std::ofstream(dir.Path() / name) << text;
  }
  std::string File(const char* name) const { return (dir.Path() / name).string(); }

  testing::TempDir dir;
};

constexpr const char* kTemplate = R"({"name": "Bomb", "lifeTime": 4, "maxSpeed": 5,
  "sizeByLifetime": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}],
  "effect": {"kind": "bomb", "effectTime": 0.5, "sound": "BombBonus", "sphereSize": 6,
             "changeSizeCurve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1},
                                 {"time": 1, "value": 1, "inTangent": 1, "outTangent": 0}]}})";

TEST_F(BoosterDataTest, TheShippedFilesAreSound) {
  const std::filesystem::path data = TUFT_DATA_DIR;
  std::string error;
  GrowBusterSettings grow;
  EXPECT_TRUE(GrowBusterSettings::Load(data, grow, error)) << error;
  FlyingMoneySettings flying;
  EXPECT_TRUE(FlyingMoneySettings::Load(data, flying, error)) << error;
  BonusData bonuses;
  EXPECT_TRUE(BonusData::Load(data, bonuses, error)) << error;
  EXPECT_GE(bonuses.kinds.size(), 2u);
  for (const BonusKindData& kind : bonuses.kinds) {
    // A first field has bonuses every few tens of seconds.
    if (kind.requiredStage == 0) {
      EXPECT_LE(kind.maxTimeDelay, 60);
    }
  }
}

// Each faulty kind is one line and is left out; the sound kinds stay.
TEST_F(BoosterDataTest, AFaultyBonusKindOrTemplateIsLeftOutWithOneLineAndTheRestStays) {
  struct Case {
    const char* kind;
    const char* line;
  };
  const Case cases[] = {
      {R"({"template": "Nowhere", "minTimeDelay": 1, "maxTimeDelay": 2})",
       "$.kinds[1].template names the template \"Nowhere\", which $.templates does not hold"},
      {R"({"template": "Bomb", "minTimeDelay": 0, "maxTimeDelay": 2})",
       "$.kinds[1].minTimeDelay expected a number greater than 0"},
      {R"({"template": "Bomb", "minTimeDelay": -3, "maxTimeDelay": 2})",
       "$.kinds[1].minTimeDelay expected a number greater than 0"},
      {R"({"template": "Bomb", "minTimeDelay": 5, "maxTimeDelay": 2})",
       "$.kinds[1].maxTimeDelay must not be below its minTimeDelay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Write("boosters/bonuses.json",
          std::string(R"({"kinds": [{"template": "Bomb", "minTimeDelay": 1, "maxTimeDelay": 2},)") +
              c.kind + R"(], "templates": [)" + kTemplate + "]}");
    BonusData data;
    std::string error;
    EXPECT_FALSE(BonusData::Load(dir.Path(), data, error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.rfind(File("boosters/bonuses.json") + ": " + c.line, 0), 0u) << error;
    ASSERT_EQ(data.kinds.size(), 1u);
    EXPECT_EQ(data.kinds[0].templateName, "Bomb");
  }

  // A template whose curve is missing takes its kinds along.
  nlohmann::json withoutCurve = nlohmann::json::parse(kTemplate);
  withoutCurve.erase("sizeByLifetime");
  const std::string broken = withoutCurve.dump();
  Write("boosters/bonuses.json",
        std::string(R"({"kinds": [{"template": "Bomb", "minTimeDelay": 1, "maxTimeDelay": 2}],)") +
            R"("templates": [)" + broken + "]}");
  BonusData data;
  std::string error;
  EXPECT_FALSE(BonusData::Load(dir.Path(), data, error));
  EXPECT_EQ(error, File("boosters/bonuses.json") + ": $.templates[0].sizeByLifetime is missing")
      << "its kinds go with it without a line of their own";
  EXPECT_TRUE(data.kinds.empty());
}

TEST_F(BoosterDataTest, TimingFilesNameTheFilePathAndProblem) {
  struct Case {
    const char* file;
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"boosters/grow_booster.json", R"({"minDelay": 0})", "$.minDelay expected a number greater than 0"},
      {"boosters/grow_booster.json", R"({"minDelay": 30, "maxDelay": 10})",
       "$.maxDelay must not be below $.minDelay"},
      {"boosters/grow_booster.json", R"({"rain": 3})", "$.rain expected"},
      {"boosters/flying_money.json", R"({"showTime": -1})", "$.showTime expected a number greater than 0"},
      {"boosters/flying_money.json", R"({"simpleButtonTextFormat": "{1}"})",
       "$.simpleButtonTextFormat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write(c.file, c.text);
    std::string error;
    GrowBusterSettings grow;
    FlyingMoneySettings flying;
    const bool loaded = std::string(c.file).find("grow") != std::string::npos
                            ? GrowBusterSettings::Load(dir.Path(), grow, error)
                            : FlyingMoneySettings::Load(dir.Path(), flying, error);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error.rfind(File(c.file) + ": " + c.line, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace tuft
