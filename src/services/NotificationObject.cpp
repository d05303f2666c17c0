#include "services/NotificationObject.h"

namespace tuft {

namespace {
TimeSpan HoursAndMinutes(std::int32_t hours, std::int32_t minutes) {
  return TimeSpan(static_cast<std::int64_t>(hours) * TimeSpan::kTicksPerHour +
                  static_cast<std::int64_t>(minutes) * TimeSpan::kTicksPerMinute);
}
}  // namespace

TimeSpan NotificationObject::TargetTime() const { return HoursAndMinutes(h, m); }
TimeSpan NotificationObject::MinTimeDelta() const { return HoursAndMinutes(spanH, spanM); }

}  // namespace tuft
