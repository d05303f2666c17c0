/*
 * Keeps one record per field number and turns the whole run into JSON. AddField finds or creates a
 * record, which the bot then fills through FieldStatistic. ToJson walks the records from the
 * outside in, with one helper for each level of nesting, and changes nothing.
 */
#include "game/tools/GameplayBotStatistic.h"

#include <algorithm>

#include "model/UpgradeType.h"

namespace tuft {
namespace {

using ojson = nlohmann::ordered_json;

// The ordered JSON type keeps keys in the order they are written here, so moving a pair in these
// helpers changes the output.
ojson MoneyJson(const MoneySection& money) {
  return {
      {"Income", money.Income}, {"LevelIncome", money.LevelIncome}, {"Spending", money.Spending}};
}

// Global and upgrade levels share this shape. Upgrade lines keep an empty DeltaTimeView, because
// AddUpgradeLevel sets no delta.
ojson LevelTimeJson(const LevelTime& line) {
  return {{"level", line.level},
          {"TimeView", line.TimeView},
          {"DeltaTimeView", line.DeltaTimeView},
          {"price", line.price},
          {"priceDelta", line.priceDelta},
          {"money", MoneyJson(line.money)},
          {"timeSeconds", line.time.TotalSeconds()},
          {"deltaSeconds", line.delta.TotalSeconds()}};
}

ojson FieldJson(const FieldStatistic& field) {
  // Starting from an explicit array makes an empty list come out as [] and not as null.
  ojson levels = ojson::array();
  for (const LevelTime& line : field.levels) levels.push_back(LevelTimeJson(line));
  ojson upgrades = ojson::array();
  for (const UpgradeStatistic& upgrade : field.upgrades) {
    ojson times = ojson::array();
    for (const LevelTime& line : upgrade.times) times.push_back(LevelTimeJson(line));
    upgrades.push_back({{"upgrade", UpgradeTypeName(upgrade.upgrade)}, {"times", times}});
  }
  ojson moneyInTime = ojson::array();
  for (const MaxMoneyOnTime& sample : field.moneyInTime) {
    moneyInTime.push_back({{"money", sample.money},
                           {"TimeView", sample.TimeView},
                           {"timeSeconds", sample.time.TotalSeconds()}});
  }
  ojson moneys = ojson::array();
  for (const MoneyTypeValue& total : field.moneys) {
    moneys.push_back({{"type", MoneyTypeName(total.type)}, {"value", total.value}});
  }
  return {{"fieldNumber", field.fieldNumber},
          {"startTime", field.startTime.TotalSeconds()},
          {"startTimeView", field.startTimeView},
          {"levels", levels},
          {"upgrades", upgrades},
          {"moneyInTime", moneyInTime},
          {"moneys", moneys}};
}

}  // namespace

FieldStatistic& GameplayBotStatistic::AddField(std::int32_t fieldNumber, float gameTime) {
  auto found = std::find_if(fields.begin(), fields.end(), [fieldNumber](const FieldStatistic& f) {
    return f.fieldNumber == fieldNumber;
  });
  // A repeated number gets its existing record back unchanged, so the first start time stays and
  // later level times still count from it.
  if (found != fields.end()) return *found;
  FieldStatistic& field = fields.emplace_back();
  field.fieldNumber = fieldNumber;
  field.startTime = TimeSpan::FromSeconds(gameTime);
  field.startTimeView = LevelTime::SpanView(field.startTime);
  return field;
}

ojson GameplayBotStatistic::ToJson() const {
  ojson list = ojson::array();
  for (const FieldStatistic& field : fields) list.push_back(FieldJson(field));
  // The double braces matter: the library reads a list of pairs that begin with a string as an
  // object, here with the single key "fields".
  return {{"fields", list}};
}

}  // namespace tuft
