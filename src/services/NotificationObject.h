#pragma once
// One daily reminder, as the designer sets it: its texts (used as stored, without translation),
// its local time of day and the least lead time it needs. Hours beyond 23 and minutes beyond 59
// simply add up (h 25 is 01:00 of the next day).
#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

namespace tuft {

struct NotificationObject {
  std::string notificationMessage;  // the body
  std::string notificationTitle;
  std::int32_t h = 0, m = 0;          // local time of day
  std::int32_t spanH = 0, spanM = 0;  // least lead time

  TimeSpan TargetTime() const;
  TimeSpan MinTimeDelta() const;
};

}  // namespace tuft
