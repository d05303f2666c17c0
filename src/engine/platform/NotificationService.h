#pragma once
// The local notification service the game schedules its reminders with: channels, notifications
// delivered at a local date and time, and cancel-all. One service serves the run (Current); the
// app installs the desktop one, tests install their own. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace tuft {

enum class NotificationImportance { Low, Default, High };
enum class LockScreenVisibility { Private, Public, Secret };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  bool canShowBadge = true;
  bool enableLights = false;
  bool enableVibration = true;
  NotificationImportance importance = NotificationImportance::Default;
  bool popUp = true;  // shown on top of other windows when it arrives
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
  std::vector<std::int64_t> vibrationPattern;  // milliseconds; empty: the system's own
};

struct ScheduledNotification {
  std::string title;
  std::string body;
  DateTime deliveryTime;  // local
  std::string channelId;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;

  // Once, before anything is scheduled. A service that cannot reach its system says so once and
  // stays uninitialised.
  virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
  virtual bool Initialized() const = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  // False (logged) when the service refuses it.
  virtual bool ScheduleNotification(const ScheduledNotification& notification) = 0;
  // What is scheduled and not yet delivered, in delivery order.
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;

  // The run's service, or nullptr.
  static NotificationService* Current();
  static void SetCurrent(NotificationService* service);
};

}  // namespace tuft
