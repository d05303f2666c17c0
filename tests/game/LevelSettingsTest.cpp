/*
 * Applies JSON settings to freshly made level and offline income components and checks the
 * resulting fields or the exact error text. A document is taken as a whole: one bad field leaves
 * the component as it was, including fields that were valid. Errors name the file, the JSON path
 * and the value or rule that failed. Fields absent from the JSON keep the component's defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/LevelController.h"
#include "game/LevelSettings.h"
#include "game/OfflineIncomeController.h"
#include "game/OfflineIncomeSettings.h"

namespace tuft {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // Every call makes a new component on an inactive object, so a test sees default fields and the
  // component is not started by its settings.
  template <class T>
  T& Make() {
    GameObject* object = GameObject::Create("Settings");
    object->SetActive(false);
    return *object->AddComponent<T>();
  }
  Engine engine;
};

TEST_F(SettingsTest, TheShippedLevelSettingsApply) {
  auto& level = Make<LevelController>();
  std::string error;
  ASSERT_TRUE(LevelSettings::ApplyFile(level, "data/levels/level.json", error)) << error;
  EXPECT_EQ(level.levelLocTerm, "level");
  EXPECT_FLOAT_EQ(level.rewardedMultiplier, 3.0f);
  EXPECT_TRUE(level.useMaskFilled);
  // Half the progress gives half the bar, as on a straight line.
  EXPECT_FLOAT_EQ(level.levelProgresCurve.Evaluate(0.5f), 0.5f);
}

TEST_F(SettingsTest, BadLevelSettingsAreReportedAndApplyNothing) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The second case puts a valid labelFormat before a bad multiplier; the format must still not
  // arrive. In the last one the curve ends at 0.9, so full progress would never show as 1.
  const Case cases[] = {
      {R"({"labelFormat": 3})", "l.json: $.labelFormat expected a text, found the value 3"},
      {R"({"labelFormat": "x", "rewardedMultiplier": -1})",
       "l.json: $.rewardedMultiplier expected a number of at least 0, found the value -1"},
      {R"({"showProgressText": 1})",
       "l.json: $.showProgressText expected true or false, found the value 1"},
      {R"({"colour": "red"})", "l.json: $.colour is not a known field"},
      {R"({"levelProgresCurve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                                 {"time": 1, "value": 0.9, "inTangent": 0, "outTangent": 0}]})",
       "l.json: $.levelProgresCurve must reach exactly 1 at 1, or no level ever completes"},
  };
  for (const Case& c : cases) {
    auto& level = Make<LevelController>();
    std::string error;
    EXPECT_FALSE(LevelSettings::Apply(level, c.json, "l.json", error));
    EXPECT_EQ(error, c.message);
    // This is the default format, so even the "x" from the second case was not applied.
    EXPECT_EQ(level.labelFormat, "{term} {0}") << "nothing applied";
  }
}

TEST_F(SettingsTest, OfflineSettingsApplyOrAreRefusedWhole) {
  auto& offline = Make<OfflineIncomeController>();
  std::string error;
  ASSERT_TRUE(OfflineIncomeSettings::Apply(
      offline, R"({"minTimeForOfflineIncome": 60, "maxTimeForOfflineIncome": 7200})", "o.json",
      error))
      << error;
  EXPECT_FLOAT_EQ(offline.maxTimeForOfflineIncome, 7200.0f);
  EXPECT_FLOAT_EQ(offline.rewardedOfflineIncomeMultiplier, 2.0f) << "absent keeps the default";

  // Each duration is valid alone, but a minimum of 600 above a maximum of 60 is refused. The
  // minimum of 60 from the first call stays in place.
  EXPECT_FALSE(OfflineIncomeSettings::Apply(
      offline, R"({"minTimeForOfflineIncome": 600, "maxTimeForOfflineIncome": 60})", "o.json",
      error));
  EXPECT_EQ(error, "o.json: $.maxTimeForOfflineIncome must not be below $.minTimeForOfflineIncome");
  EXPECT_FLOAT_EQ(offline.minTimeForOfflineIncome, 60.0f);
}

// Finite in JSON but beyond a float: each would load as infinity.
TEST_F(SettingsTest, NumbersBeyondAFloatAreRefused) {
  std::string error;
  auto& level = Make<LevelController>();
  // 1e39 fits a double, so the JSON itself parses, but the largest float is about 3.4e38. The
  // check has to come before the conversion.
  EXPECT_FALSE(LevelSettings::Apply(level, R"({"rewardedMultiplier": 1e39})", "l.json", error));
  EXPECT_EQ(error, "l.json: $.rewardedMultiplier expected a number of at most 3.4E+38");
  EXPECT_FLOAT_EQ(level.rewardedMultiplier, 1.0f);
  for (const char* name :
       {"minTimeForOfflineIncome", "maxTimeForOfflineIncome", "rewardedOfflineIncomeMultiplier"}) {
    auto& offline = Make<OfflineIncomeController>();
    // Builds a document with one field, for example {"minTimeForOfflineIncome": 1e39}, so the
    // error can only concern that name.
    const std::string text = std::string("{\"") + name + "\": 1e39}";
    EXPECT_FALSE(OfflineIncomeSettings::Apply(offline, text, "o.json", error)) << name;
    EXPECT_EQ(error, std::string("o.json: $.") + name + " expected a number of at most 3.4E+38");
    EXPECT_FLOAT_EQ(offline.rewardedOfflineIncomeMultiplier, 2.0f) << "nothing applied";
  }
}

TEST_F(SettingsTest, TheOfflineFileSaysWhetherTheFullRateIsPaid) {
  std::string error;
  // Starts as true so that the first call, whose document lacks the flag, can be seen to leave it
  // alone. The second call then sets it to false.
  bool full = true;
  ASSERT_TRUE(OfflineIncomeSettings::ReadFullOfflineIncome(R"({"maxTimeForOfflineIncome": 5})",
                                                           "o.json", full, error));
  EXPECT_TRUE(full) << "absent keeps the controller's default";
  ASSERT_TRUE(OfflineIncomeSettings::ReadFullOfflineIncome(R"({"fullOfflineIncome": false})",
                                                           "o.json", full, error));
  EXPECT_FALSE(full);
  // A 0 is not taken as false; the flag must be a JSON boolean.
  EXPECT_FALSE(OfflineIncomeSettings::ReadFullOfflineIncome(R"({"fullOfflineIncome": 0})",
                                                            "o.json", full, error));
  EXPECT_EQ(error, "o.json: $.fullOfflineIncome expected true or false, found the value 0");
  auto& offline = Make<OfflineIncomeController>();
  // Unknown fields are errors, so Apply has to know this flag too, although ReadFullOfflineIncome
  // is what hands its value out.
  EXPECT_TRUE(OfflineIncomeSettings::Apply(offline, R"({"fullOfflineIncome": false})", "o.json",
                                           error))
      << "the offline income's own settings accept the game controller's flag: " << error;
}

}  // namespace
}  // namespace tuft
