// The bot's records: prices and deltas of upgrade and global levels, their time texts, one record
// per field, and the money sections.
#include <gtest/gtest.h>

#include "game/tools/GameplayBotStatistic.h"

namespace tuft {
namespace {

TEST(FieldStatisticTest, UpgradeLevelsArePricedAtTheirLevelAndAgainstTwoBelow) {
  GameplayBotStatistic statistic;
  FieldStatistic& field = statistic.AddField(2, 100);
  UpgradeData data;
  data.upgradeTypedData = UpgradeType::Drone1;
  data.cost = {100, 200, 400, 800};
  field.AddUpgradeLevel(data, 1, 130);
  field.AddUpgradeLevel(data, 3, 3700 + 100 + 5);
  ASSERT_EQ(field.upgrades.size(), 1u);
  const auto& times = field.upgrades[0].times;
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[0].TimeView, "00:00:30");
  EXPECT_EQ(times[0].price, "200");
  EXPECT_EQ(times[0].priceDelta, "200");  // below level 2 nothing is taken off
  EXPECT_EQ(times[1].TimeView, "01:01:45");
  EXPECT_EQ(times[1].price, "800");
  EXPECT_EQ(times[1].priceDelta, "600");
  EXPECT_EQ(times[1].DeltaTimeView, "");
  // A level past the table is priced at its last entry.
  field.AddUpgradeLevel(data, 9, 200);
  EXPECT_EQ(field.upgrades[0].times.back().price, "800");
}

TEST(FieldStatisticTest, GlobalLevelsCarryTheirWaitSinceThePreviousLevel) {
  GameplayBotStatistic statistic;
  FieldStatistic& field = statistic.AddField(0, 0);
  const LevelTable table{{50, 120, 300}, {5, 10, 20}};
  field.AddLevel(table, 1, 40);
  field.AddLevel(table, 2, 100);
  field.AddLevel(table, 3, 95 + 3600 * 25);  // a span past a day shows the day's hours
  ASSERT_EQ(field.levels.size(), 3u);
  EXPECT_EQ(field.levels[0].DeltaTimeView, "+00:00:40");  // no level before: since the start
  EXPECT_EQ(field.levels[0].price, "50");
  EXPECT_EQ(field.levels[0].priceDelta, "0");
  EXPECT_EQ(field.levels[1].DeltaTimeView, "+00:01:00");
  EXPECT_EQ(field.levels[1].price, "120");
  EXPECT_EQ(field.levels[1].priceDelta, "70");
  EXPECT_EQ(field.levels[2].TimeView, "01:01:35");
  EXPECT_EQ(field.levels[2].money.Income, 0);
}

TEST(FieldStatisticTest, OneRecordPerFieldAndMoneyFromTheTotals) {
  GameplayBotStatistic statistic;
  statistic.AddField(0, 0);
  statistic.AddField(1, 61.5f).moneys = {
      {MoneyType::Level, 5}, {MoneyType::FingerIncome, 2}, {MoneyType::UpgradeDeincome, 9}};
  EXPECT_EQ(&statistic.AddField(1, 999), &statistic.fields[1]);
  ASSERT_EQ(statistic.fields.size(), 2u);
  EXPECT_EQ(statistic.fields[1].startTimeView, "00:01:01");
  const MoneySection money = MoneySection::FromMoneys(statistic.fields[1].moneys);
  EXPECT_EQ(money.Income, 7);
  EXPECT_EQ(money.LevelIncome, 5);
  EXPECT_EQ(money.Spending, 9);
  const auto json = statistic.ToJson();
  EXPECT_EQ(json["fields"][1]["fieldNumber"], 1);
  EXPECT_EQ(json["fields"][1]["moneys"][0]["type"], "Level");
}

}  // namespace
}  // namespace tuft
