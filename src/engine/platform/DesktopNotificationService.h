#pragma once
// The desktop's notification service: reminders wait in the game until their local delivery time
// and are then shown through the freedesktop notification interface on the session bus
// (org.freedesktop.Notifications), while the game runs in the background. A desktop has no
// notification store that outlives the game, so reminders due while the game is closed are not
// shown; one found more than kLateness past its time (a machine waking from sleep) is dropped,
// never shown late.
//
// Without a session bus the service logs one warning and stays uninitialised. A headless run
// (Delivery::None) keeps the schedule, for the dump, and shows nothing.
#include <memory>
#include <vector>

#include "engine/platform/NotificationService.h"
#include "engine/time/DateTime.h"

namespace tuft {

class DesktopNotificationService final : public NotificationService {
 public:
  enum class Delivery { Desktop, None };
  static constexpr double kLatenessSeconds = 15 * 60;

  explicit DesktopNotificationService(Delivery delivery);
  ~DesktopNotificationService() override;
  DesktopNotificationService(const DesktopNotificationService&) = delete;
  DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;

  void Initialize(const std::vector<NotificationChannel>& channels) override;
  bool Initialized() const override { return initialized_; }
  void CancelAllScheduledNotifications() override;
  bool ScheduleNotification(const ScheduledNotification& notification) override;
  std::vector<ScheduledNotification> Scheduled() const override { return pending_; }

  // Hands every reminder due by `now` (local) to the desktop and reads the desktop's answers;
  // the app calls it every pass of its loop, in the background too. How many were sent.
  int Deliver(DateTime now);

 private:
  struct Bus;
  bool Send(const ScheduledNotification& notification);

  Delivery delivery_;
  std::unique_ptr<Bus> bus_;
  bool initialized_ = false;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> pending_;  // sorted by delivery time
};

}  // namespace tuft
