#pragma once
// The designer's reminder settings (data/notifications/reminders.json), applied to the
// Notifications component only when the whole file is good.
#include <string>
#include <string_view>

namespace tuft {

class Notifications;

class NotificationSettings {
 public:
  static constexpr const char* kFile = "notifications/reminders.json";

  // False with every problem of the text in `error`, one a line; `notifications` is unchanged
  // then.
  static bool Apply(Notifications& notifications, std::string_view text, std::string_view source,
                    std::string& error);
};

}  // namespace tuft
