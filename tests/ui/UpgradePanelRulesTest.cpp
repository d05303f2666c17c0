/*
 * Checks how upgrade-panel rules are read from JSON, both from a value in memory and from a file
 * on disk. Each case starts from one valid rule, changes a single field and passes the result to
 * the reader, which fills a vector and an error string. Failures must give one exact message that
 * starts with the JSON path of the bad value, and must leave the caller's vector as it was. The
 * file cases add the file's path in front of that message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ui/UpgradePanelRules.h"

namespace tuft {
namespace {

using json = nlohmann::json;

// Holds just the required fields, so the optional priority and requiredGlobalLevel stay absent and
// their defaults can be tested. Each two-element list that starts with a string becomes a key and
// its value, while {-1} becomes a one-element array.
json Rule() {
  return {{"type", "Drone2"},      {"requiredType", "Drone1"},       {"value", "Show"},
          {"sign", "MoreEqually"}, {"requiredOtherUpgradeLevel", 1}, {"fieldNumbers", {-1}}};
}

// Replaces the field, or adds it when the rule has none by that name; the MisspelledField case
// relies on the adding.
json With(const char* field, json value) {
  json rule = Rule();
  rule[field] = std::move(value);
  return rule;
}

json Without(const char* field) {
  json rule = Rule();
  rule.erase(field);
  return rule;
}

// The first rule leaves out the optional fields and must read them as 0; the second sets them to 3
// and 12. The field numbers 2, 0, 5 must come back in that order, not sorted.
TEST(UpgradePanelRulesTest, ReadsNamesNumbersAndDefaultsInFileOrder) {
  json hide = With("value", "Hide");
  hide["type"] = "SpeedGrow";
  hide["requiredType"] = "SpeedGrow2";
  hide["sign"] = "NotEqual";
  hide["requiredOtherUpgradeLevel"] = 0;
  hide["fieldNumbers"] = {2, 0, 5};
  hide["priority"] = 3;
  hide["requiredGlobalLevel"] = 12;
  // A free text under this key has to be accepted, although other unknown keys such as fieldNumber
  // are refused.
  hide["note"] = "why the designer wrote it";
  std::vector<UpgradeTypeViewSettings> rules;
  std::string error;
  ASSERT_TRUE(ReadUpgradePanelRules({{"rules", {Rule(), hide}}}, rules, error)) << error;
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].type, UpgradeType::Drone2);
  EXPECT_EQ(rules[0].requiredType, UpgradeType::Drone1);
  EXPECT_EQ(rules[0].value, ViewValue::Show);
  EXPECT_EQ(rules[0].sign, ViewValueSign::MoreEqually);
  EXPECT_EQ(rules[0].requiredOtherUpgradeLevel, 1);
  EXPECT_EQ(rules[0].fieldNumbers, std::vector<std::int32_t>{-1});
  EXPECT_EQ(rules[0].priority, 0);
  EXPECT_EQ(rules[0].requiredGlobalLevel, 0);
  EXPECT_EQ(rules[1].type, UpgradeType::SpeedGrow);
  EXPECT_EQ(rules[1].value, ViewValue::Hide);
  EXPECT_EQ(rules[1].sign, ViewValueSign::NotEqual);
  EXPECT_EQ(rules[1].fieldNumbers, (std::vector<std::int32_t>{2, 0, 5}));
  EXPECT_EQ(rules[1].priority, 3);
  EXPECT_EQ(rules[1].requiredGlobalLevel, 12);
}

// The cast relies on the signs being numbered 0 to 5 without gaps; a sign added after 5 needs a
// higher loop limit to be covered. Names are case-sensitive, so "show" gives no value.
TEST(UpgradePanelRulesTest, EveryMemberNameReadsBackAsItsMember) {
  for (int i = 0; i <= 5; ++i) {
    const auto sign = static_cast<ViewValueSign>(i);
    EXPECT_EQ(ViewValueSignFromName(ViewValueSignName(sign)), sign) << i;
  }
  EXPECT_EQ(ViewValueFromName(ViewValueName(ViewValue::Hide)), ViewValue::Hide);
  EXPECT_EQ(ViewValueFromName("show"), std::nullopt);
}

// An empty list differs from a missing one, which is an error, and from {-1}, which stands for
// every field.
TEST(UpgradePanelRulesTest, AnEmptyFieldListIsKeptAsNoField) {
  std::vector<UpgradeTypeViewSettings> rules;
  std::string error;
  ASSERT_TRUE(
      ReadUpgradePanelRules({{"rules", {With("fieldNumbers", json::array())}}}, rules, error));
  EXPECT_TRUE(rules.at(0).fieldNumbers.empty());
}

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters, digits or underscores.
struct BadRules {
  const char* name;
  json root;
  const char* error;
};

class UpgradePanelRulesBadTest : public ::testing::TestWithParam<BadRules> {};

// Starts with two default rules, so a reader that cleared or appended before failing would change
// the size. UnknownType has a valid rule ahead of the bad one to catch a partial result.
TEST_P(UpgradePanelRulesBadTest, RefusesWithOneLineAndKeepsTheRulesItHad) {
  std::vector<UpgradeTypeViewSettings> rules(2);
  std::string error;
  EXPECT_FALSE(ReadUpgradePanelRules(GetParam().root, rules, error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(rules.size(), 2u);
}

// Indexes in the messages count from 0 and point at the exact element: fieldNumbers {0, -2} is
// reported at fieldNumbers[1], since 0 is valid and -2 is below the lowest allowed -1. Levels and
// priorities stop at 0 instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradePanelRulesBadTest,
    ::testing::Values(
        BadRules{"NoRules", json::object(), "$.rules is missing"},
        BadRules{"RulesNotAList",
                 {{"rules", 3}},
                 "$.rules expected a list of rules, found the number 3"},
        BadRules{"UnknownType",
                 {{"rules", {Rule(), With("type", "Drone23")}}},
                 "$.rules[1].type \"Drone23\" is not an upgrade type"},
        BadRules{"UnknownRequiredType",
                 {{"rules", {With("requiredType", "drone1")}}},
                 "$.rules[0].requiredType \"drone1\" is not an upgrade type"},
        BadRules{"UnknownValue",
                 {{"rules", {With("value", "Toggle")}}},
                 "$.rules[0].value \"Toggle\" is not Show or Hide"},
        BadRules{"UnknownSign",
                 {{"rules", {With("sign", ">=")}}},
                 "$.rules[0].sign \">=\" is not Less, LessEqually, Equally, MoreEqually, More or "
                 "NotEqual"},
        BadRules{"SignAsNumber",
                 {{"rules", {With("sign", 3)}}},
                 "$.rules[0].sign expected a text that is not empty, found the number 3"},
        BadRules{"FractionalLevel",
                 {{"rules", {With("requiredOtherUpgradeLevel", 1.5)}}},
                 "$.rules[0].requiredOtherUpgradeLevel expected a whole number of 0 or more, found "
                 "the number 1.5"},
        BadRules{"NegativeLevel",
                 {{"rules", {With("requiredOtherUpgradeLevel", -1)}}},
                 "$.rules[0].requiredOtherUpgradeLevel expected a whole number of 0 or more, found "
                 "the number -1"},
        BadRules{"FieldBelowMinusOne",
                 {{"rules", {With("fieldNumbers", {0, -2})}}},
                 "$.rules[0].fieldNumbers[1] expected a whole number of -1 or more, found the "
                 "number -2"},
        BadRules{"FieldNotAList",
                 {{"rules", {With("fieldNumbers", -1)}}},
                 "$.rules[0].fieldNumbers expected a list of field numbers (-1 for every field), "
                 "found the number -1"},
        BadRules{"NegativePriority",
                 {{"rules", {With("priority", -1)}}},
                 "$.rules[0].priority expected a whole number of 0 or more, found the number -1"},
        BadRules{"MissingSign", {{"rules", {Without("sign")}}}, "$.rules[0].sign is missing"},
        BadRules{"MissingFields",
                 {{"rules", {Without("fieldNumbers")}}},
                 "$.rules[0].fieldNumbers is missing"},
        BadRules{"MisspelledField",
                 {{"rules", {With("fieldNumber", {0})}}},
                 "$.rules[0].fieldNumber is not a known field"}),
    [](const auto& test) { return std::string(test.param.name); });

// The directory has a fixed name, so it is emptied before each test as well as after it, in case
// an interrupted run left something behind.
class UpgradePanelRulesFileTest : public ::testing::Test {
 protected:
  UpgradePanelRulesFileTest() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~UpgradePanelRulesFileTest() override { std::filesystem::remove_all(dir); }

  // The temporary stream is closed at the end of its statement, so the text is on disk before the
  // path is returned. Each call overwrites the same panel.json, so only the latest text can be
  // loaded.
  std::filesystem::path Write(const std::string& text) {
    const std::filesystem::path file = dir / "panel.json";
    std::ofstream(file) << text;
    return file;
  }

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "tuft_panel_rules_test";
};

TEST_F(UpgradePanelRulesFileTest, MessagesNameTheFile) {
  std::vector<UpgradeTypeViewSettings> rules;
  std::string error;
  const std::filesystem::path missing = dir / "none.json";
  EXPECT_FALSE(LoadUpgradePanelRules(missing, rules, error));
  // rfind with start position 0 can match only at the beginning, so a result of 0 means the
  // message starts with this prefix.
  EXPECT_EQ(error.rfind(missing.string() + ": ", 0), 0u) << error;

  const std::filesystem::path broken = Write("{\"rules\": [");
  EXPECT_FALSE(LoadUpgradePanelRules(broken, rules, error));
  EXPECT_EQ(error.rfind(broken.string() + ": is not valid JSON", 0), 0u) << error;

  const std::filesystem::path wrong = Write(json{{"rules", {With("value", "Toggle")}}}.dump());
  EXPECT_FALSE(LoadUpgradePanelRules(wrong, rules, error));
  EXPECT_EQ(error, wrong.string() + ": $.rules[0].value \"Toggle\" is not Show or Hide");
  // One vector went through all three failed loads and must still be empty; the good file then
  // fills it with a single rule.
  EXPECT_TRUE(rules.empty());

  const std::filesystem::path good = Write(json{{"rules", {Rule()}}}.dump());
  EXPECT_TRUE(LoadUpgradePanelRules(good, rules, error)) << error;
  EXPECT_EQ(rules.size(), 1u);
}

}  // namespace
}  // namespace tuft
