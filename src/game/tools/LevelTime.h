#pragma once
// One line of a field's record: a level (of an upgrade or of the global level) and when it was
// reached. The texts are what the record shows and keeps; the spans beside them are for reading
// back during the run.
#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"
#include "game/tools/MoneySection.h"

namespace tuft {

struct LevelTime {
  std::int32_t level = 0;
  std::string TimeView;       // time since the field's start, "hh:mm:ss"
  std::string DeltaTimeView;  // "+" and the time since the previous level; empty for upgrades
  std::string price;          // abbreviated amounts
  std::string priceDelta;
  MoneySection money;
  TimeSpan time;   // since the field's start
  TimeSpan delta;  // since the previous level

  // A span as "hh:mm:ss": the hours of the day's part, two digits each (a span of a day or
  // more shows its hours past the whole days, as the record's format always has).
  static std::string SpanView(TimeSpan span);
};

}  // namespace tuft
