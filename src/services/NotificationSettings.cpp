/*
 * Turns the JSON text of the reminder settings into values for the Notifications component. Apply
 * first reads everything into locals while a problem list gathers what goes wrong, and it writes
 * to the component only when that list is empty. ReadReminder turns one array entry into a
 * reminder, and the place of each Try in Apply decides how much of the reading one error cuts
 * short.
 */
#include "services/NotificationSettings.h"

#include <vector>

#include "engine/core/JsonData.h"
#include "services/Notifications.h"

namespace tuft {

namespace {
// A year of hours or minutes at most: anything larger is a typing slip, not a reminder.
constexpr std::int32_t kMaxHours = 24 * 366;
// 60 * 8784 = 527040, far inside 32 bits.
constexpr std::int32_t kMaxMinutes = 60 * kMaxHours;
constexpr std::int32_t kMaxDays = 366;

NotificationObject ReadReminder(const JsonData::json& value, const std::string& path) {
  namespace R = JsonData;
  R::ExpectObject(value, path, {"title", "message", "h", "m", "spanH", "spanM"});
  NotificationObject reminder;
  reminder.notificationTitle = R::Text(value, path, "title");
  reminder.notificationMessage = R::Text(value, path, "message");
  // Each number is bounded by itself and not brought into clock range: h 25 with m 90 is accepted
  // and means 02:30 of the next day.
  reminder.h = R::Integer(value, path, "h", 0, kMaxHours);
  reminder.m = R::Integer(value, path, "m", 0, kMaxMinutes);
  reminder.spanH = R::Integer(value, path, "spanH", 0, kMaxHours);
  reminder.spanM = R::Integer(value, path, "spanM", 0, kMaxMinutes);
  return reminder;
}
}  // namespace

bool NotificationSettings::Apply(Notifications& notifications, std::string_view text,
                                 std::string_view source, std::string& error) {
  namespace R = JsonData;
  using R::json;
  R::Problems problems{std::string(source)};
  json root;
  std::string channelId;
  std::int32_t repeatRegister = 0;
  bool testMode = false;
  std::vector<NotificationObject> reminders;
  // The keys are read only once the text has parsed to an object, so a broken text is not followed
  // by further complaints about each key.
  if (problems.Try([&] {
        root = R::Parse(text);
        R::ExpectObject(root, "$", {"channelId", "repeatRegister", "testMode", "reminders"});
      })) {
    // One Try per key, so a bad value does not hide problems in the keys after it.
    problems.Try([&] { channelId = R::Text(root, "$", "channelId"); });
    problems.Try([&] { repeatRegister = R::Integer(root, "$", "repeatRegister", 0, kMaxDays); });
    problems.Try([&] { testMode = R::Boolean(root, "$", "testMode"); });
    problems.Try([&] {
      const json& list = R::Field(root, "$", "reminders");
      if (!list.is_array()) throw JsonDataError{"$.reminders", "expected an array, found " + R::Describe(list)};
      for (std::size_t i = 0; i < list.size(); ++i) {
        // The inner Try lets the loop go on after a bad reminder. The list is then shorter than
        // the array, but it is dropped because the problem list is no longer empty.
        problems.Try([&] { reminders.push_back(ReadReminder(list[i], R::Index("$.reminders", i))); });
      }
    });
  }
  if (!problems.Empty()) {
    error = problems.Text();
    return false;
  }
  notifications.ChannelId = channelId;
  notifications.repeatRegister = repeatRegister;
  notifications.TestMode = testMode;
  notifications.notifications = std::move(reminders);
  return true;
}

}  // namespace tuft
