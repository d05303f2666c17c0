#pragma once
// Daily reminders that bring the player back. While the game runs nothing is pending: when the
// app goes to the background the reminders are scheduled for the next repeatRegister days (each
// at its time of day, when at least its least lead time away), and when it comes back they are
// all cancelled. Nothing is scheduled or cancelled on pause and resume while the service is not
// initialised.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/NotificationService.h"
#include "services/NotificationObject.h"

namespace tuft {

class Notifications final : public Component {
  TUFT_COMPONENT(Notifications)
 public:
  Notifications() { UseFrameHooks(0); }

  // The service; NotificationService::Current() at the first frame when not set.
  NotificationService* manager = nullptr;
  std::vector<NotificationObject> notifications;  // in designer order
  std::int32_t repeatRegister = 7;                // days, from today
  std::string ChannelId;
  bool TestMode = false;

  // The one channel the reminders use.
  NotificationChannel Channel() const;
  // What Register schedules at the local moment `now`, in scheduling order.
  std::vector<ScheduledNotification> Plan(const DateTime& now) const;
  // The nine test notifications, one minute apart from now + 1 minute.
  std::vector<ScheduledNotification> TestSeries(const DateTime& now) const;

  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Register();
};

}  // namespace tuft
