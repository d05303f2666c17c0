/*
 * Schedules the player's reminders with the platform's notification service and takes them back.
 * Start obtains and initialises the service, and from then on OnApplicationPause drives
 * everything: going to the background runs Register, coming back cancels. Register takes its list
 * from Plan or, in test mode, from TestSeries. Both build their lists from the moment passed in
 * and the component's fields, without touching the service.
 */
#include "services/Notifications.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/time/Clock.h"

namespace tuft {

// ChannelId has to be set before Start, which registers the channel under it; the scheduled
// notifications later name their channel by the same field.
NotificationChannel Notifications::Channel() const {
  NotificationChannel channel;
  channel.id = ChannelId;
  channel.name = "Tuftmire";
  channel.description = "Generic notifications";
  channel.canShowBadge = true;
  channel.enableLights = false;
  channel.enableVibration = true;
  channel.importance = NotificationImportance::Default;
  channel.popUp = true;
  channel.lockScreenVisibility = LockScreenVisibility::Public;
  return channel;
}

// A manager set beforehand is kept. The final cancel clears reminders still pending from an
// earlier run, and it comes after Initialize because the service has to be ready first.
void Notifications::Start() {
  if (!manager) manager = NotificationService::Current();
  if (!manager) {
    Log::Warning("[Notifications - Start] No notification service: daily reminders are off.");
    return;
  }
  manager->Initialize({Channel()});
  manager->CancelAllScheduledNotifications();
}

// A pause can arrive before Start has found a service, hence the null test; Register relies on it
// and does not test again.
void Notifications::OnApplicationPause(bool paused) {
  if (!manager || !manager->Initialized()) return;
  if (paused) {
    Register();
  } else {
    manager->CancelAllScheduledNotifications();
  }
}

// With now at 20:30, a reminder for 12:00 and a lead time of 2 h, day 0 lies 8.5 h back and is
// skipped, while day 1 is 15.5 h ahead and is planned. A delivery exactly at the lead time is
// kept. A repeatRegister of 0 gives an empty plan.
std::vector<ScheduledNotification> Notifications::Plan(const DateTime& now) const {
  std::vector<ScheduledNotification> plan;
  const DateTime today = now.Date();
  for (std::int32_t day = 0; day < repeatRegister; ++day) {
    for (const NotificationObject& reminder : notifications) {
      const DateTime delivery = today.AddDays(day) + reminder.TargetTime();
      if (delivery - now < reminder.MinTimeDelta()) continue;
      plan.push_back({reminder.notificationTitle, reminder.notificationMessage, delivery, ChannelId});
    }
  }
  return plan;
}

// y + 3 * x runs from 1 to 9 without gaps: x = 1, y = 2 is number 2 of iteration 2 and is due
// after 5 minutes.
std::vector<ScheduledNotification> Notifications::TestSeries(const DateTime& now) const {
  std::vector<ScheduledNotification> series;
  for (int x = 0; x < 3; ++x) {
    for (int y = 1; y <= 3; ++y) {
      series.push_back({FormatComposite("Test Title #{0} iteration ${1}", {y, x + 1}),
                        FormatComposite("Test Message #{0} iteration ${1}", {y, x + 1}),
                        now.AddSeconds(60.0 * (y + 3 * x)), ChannelId});
    }
  }
  return series;
}

// The clock is read once, so the whole batch is measured from the same moment.
void Notifications::Register() {
  const DateTime now = Clock::Now();
  for (const ScheduledNotification& notification : TestMode ? TestSeries(now) : Plan(now)) {
    manager->ScheduleNotification(notification);
  }
}

TUFT_FIELDS(Notifications, Component) {
  fields.Field("notifications", &Notifications::notifications);
  // The same 0 to 366 days that NotificationSettings accepts for this value.
  fields.Field("repeatRegister", &Notifications::repeatRegister).Unit("days").Range(0, 366);
  fields.Field("ChannelId", &Notifications::ChannelId);
  fields.Field("TestMode", &Notifications::TestMode);
}

}  // namespace tuft
