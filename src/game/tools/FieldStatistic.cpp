/*
 * Appends timed lines to one field's record as upgrade levels and global levels are reached. Both
 * methods turn game time into time since the field's start, pick prices from a cost table by
 * clamped index, and store amounts as abbreviated text. Each line also gets the money totals as
 * they stand at that moment.
 */
#include "game/tools/FieldStatistic.h"

#include <algorithm>

#include "ui/AbbrevationUtility.h"

namespace tuft {
namespace {

// The entry at `index`, clamped into the list; 0 for an empty list.
double Entry(const std::vector<double>& list, std::int32_t index) {
  if (list.empty()) return 0;
  const auto last = static_cast<std::int32_t>(list.size()) - 1;
  return list[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

std::string Abbreviated(double amount) { return AbbrevationUtility::AbbreviateNumber(amount); }

}  // namespace

void FieldStatistic::AddUpgradeLevel(const UpgradeData& data, std::int32_t level, double gameTime) {
  auto found = std::find_if(upgrades.begin(), upgrades.end(), [&data](const UpgradeStatistic& s) {
    return s.upgrade == data.upgradeTypedData;
  });
  if (found == upgrades.end()) {
    upgrades.push_back(UpgradeStatistic{data.upgradeTypedData, {}});
    found = upgrades.end() - 1;
  }
  // With costs 10, 20, 40, level 2 shows 40 and a rise of 30 over the first entry. Level 1 has no
  // base, so its rise is the full 20. Level 5 clamps both lookups to 40 and shows a rise of 0.
  const double price = Entry(data.cost, std::max(0, level));
  const double base = level >= 2 ? Entry(data.cost, level - 2) : 0;
  LevelTime line;
  line.level = level;
  line.time = TimeSpan::FromSeconds(gameTime) - startTime;
  line.TimeView = LevelTime::SpanView(line.time);
  line.price = Abbreviated(price);
  line.priceDelta = Abbreviated(price - base);
  line.money = MoneySection::FromMoneys(moneys);
  found->times.push_back(std::move(line));
}

void FieldStatistic::AddLevel(const LevelTable& table, std::int32_t level, double gameTime) {
  LevelTime line;
  line.level = level;
  line.time = TimeSpan::FromSeconds(gameTime) - startTime;
  auto previous = std::find_if(levels.begin(), levels.end(), [level](const LevelTime& entry) {
    return entry.level == level - 1;
  });
  // Without a line for the level just below, the wait counts from the field's start.
  line.delta = previous == levels.end() ? line.time : line.time - previous->time;
  line.TimeView = LevelTime::SpanView(line.time);
  line.DeltaTimeView = "+" + LevelTime::SpanView(line.delta);
  // Global level 1 reads the first entry, one place earlier than an upgrade does. With costs 10,
  // 20, level 2 shows 20 and a rise of 10, while level 1 shows a rise of 0.
  const double price = Entry(table.cost, std::max(0, level - 1));
  const double delta = level >= 2 ? price - Entry(table.cost, level - 2) : 0;
  line.price = Abbreviated(price);
  line.priceDelta = Abbreviated(delta);
  line.money = MoneySection::FromMoneys(moneys);
  levels.push_back(std::move(line));
}

}  // namespace tuft
