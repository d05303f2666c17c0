/*
 * Turns a reminder's hours and minutes into time spans and moves reminders to and from JSON.
 * Reading fills a temporary object and hands it to the caller only if every key was accepted, so a
 * failed read leaves the caller's reminder as it was.
 */
#include "services/NotificationObject.h"

#include <nlohmann/json.hpp>

namespace tuft {

namespace {
constexpr std::int32_t kMaxHours = 24 * 366;
// This is 60 * 8784 = 527040, well within 32 bits.
constexpr std::int32_t kMaxMinutes = 60 * kMaxHours;

TimeSpan HoursAndMinutes(std::int32_t hours, std::int32_t minutes) {
  // Both factors are widened before multiplying so that the tick count is computed in 64 bits.
  // Minutes may exceed 59: 1 hour and 90 minutes gives two and a half hours.
  return TimeSpan(static_cast<std::int64_t>(hours) * TimeSpan::kTicksPerHour +
                  static_cast<std::int64_t>(minutes) * TimeSpan::kTicksPerMinute);
}
}  // namespace

TimeSpan NotificationObject::TargetTime() const { return HoursAndMinutes(h, m); }
TimeSpan NotificationObject::MinTimeDelta() const { return HoursAndMinutes(spanH, spanM); }

void WriteField(const NotificationObject& value, nlohmann::json& out) {
  out = {{"notificationTitle", value.notificationTitle},
         {"notificationMessage", value.notificationMessage},
         {"h", value.h},
         {"m", value.m},
         {"spanH", value.spanH},
         {"spanM", value.spanM}};
}

bool ReadField(const nlohmann::json& in, NotificationObject& value, FieldReader& reader) {
  if (!in.is_object()) {
    reader.Error("expected a reminder {\"notificationTitle\", \"notificationMessage\", \"h\", "
                 "\"m\", \"spanH\", \"spanM\"}, found " + FieldCodec::Describe(in));
    return false;
  }
  // Keys missing from the JSON keep the defaults of a new reminder, not the caller's earlier
  // values.
  NotificationObject read;
  bool ok = true;
  for (const auto& [key, item] : in.items()) {
    auto scope = reader.Key(key);
    std::int32_t* number = key == "h"       ? &read.h
                           : key == "m"     ? &read.m
                           : key == "spanH" ? &read.spanH
                           : key == "spanM" ? &read.spanM
                                            : nullptr;
    if (number) {
      const double max = key == "h" || key == "spanH" ? kMaxHours : kMaxMinutes;
      // `ok` stands last so that this field is read even after an earlier one failed, which lets
      // one pass report several errors. The range check runs only on a number that was read.
      ok = FieldCodec::Read(item, *number, reader) && FieldCodec::CheckRange(*number, 0, max, reader) &&
           ok;
    } else if (key == "notificationTitle") {
      ok = FieldCodec::Read(item, read.notificationTitle, reader) && ok;
    } else if (key == "notificationMessage") {
      ok = FieldCodec::Read(item, read.notificationMessage, reader) && ok;
    } else {
      reader.Error("is not a field of a reminder (notificationTitle, notificationMessage, h, m, "
                   "spanH, spanM)");
      ok = false;
    }
  }
  if (ok) value = std::move(read);
  return ok;
}

}  // namespace tuft
