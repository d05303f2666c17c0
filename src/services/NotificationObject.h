#pragma once
// One daily reminder, as the designer sets it: its texts (used as stored, without translation),
// its local time of day and the least lead time it needs. Hours beyond 23 and minutes beyond 59
// simply add up (h 25 is 01:00 of the next day).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/FieldIo.h"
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

// A reminder as a scene field: {"notificationTitle": ..., "notificationMessage": ..., "h": 12,
// "m": 0, "spanH": 2, "spanM": 0}; absent keys keep 0 or empty. Hours and minutes run up to a
// year's worth; anything larger is a typing slip.
void WriteField(const NotificationObject& value, nlohmann::json& out);
bool ReadField(const nlohmann::json& in, NotificationObject& value, FieldReader& reader);

}  // namespace tuft
