/*
 * Keeps reminders in a list sorted by delivery time and passes those that have come due to the
 * desktop over sd-bus. Initialize stores the channels and opens the bus, ScheduleNotification
 * inserts into the list, and Deliver takes the due entries from its front, hands them to Send and
 * then pumps the bus so that replies reach OnReply. Scheduling is refused until Initialize has
 * succeeded. The calls are asynchronous, so Deliver counts what was queued, not what the desktop
 * accepted.
 */
#include "engine/platform/DesktopNotificationService.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace tuft {

namespace {
constexpr const char* kDestination = "org.freedesktop.Notifications";
constexpr const char* kObjectPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kAppName = "Tuftmire";
constexpr std::uint8_t kUrgencyLow = 0, kUrgencyNormal = 1, kUrgencyCritical = 2;

// Default leaves the switch for the final return, which also gives a value outside the enumeration
// normal urgency.
std::uint8_t Urgency(NotificationImportance importance) {
  switch (importance) {
    case NotificationImportance::Low: return kUrgencyLow;
    case NotificationImportance::High: return kUrgencyCritical;
    case NotificationImportance::Default: break;
  }
  return kUrgencyNormal;
}

// The desktop's answer to one Notify call: an id, or an error worth a line.
int OnReply(sd_bus_message* reply, void* /*userdata*/, sd_bus_error* /*error*/) {
  // Runs from sd_bus_process, after Send has already returned true, so a refusal can be logged but
  // no longer taken off Deliver's count.
  if (sd_bus_message_is_method_error(reply, nullptr)) {
    const sd_bus_error* failure = sd_bus_message_get_error(reply);
    Log::Warning(std::string("[Notifications] The desktop refused a reminder: ") +
                 (failure && failure->message ? failure->message
                                              : (failure && failure->name ? failure->name : "no reason given")) +
                 ".");
  }
  return 0;
}
}  // namespace

struct DesktopNotificationService::Bus {
  sd_bus* bus = nullptr;
  ~Bus() {
    // Flushing first gives calls still in the queue a chance to leave before the connection
    // closes.
    if (bus) sd_bus_flush_close_unref(bus);
  }
};

DesktopNotificationService::DesktopNotificationService(Delivery delivery) : delivery_(delivery) {}

// Defaulted here, where Bus is a complete type; unique_ptr could not delete it from the header.
DesktopNotificationService::~DesktopNotificationService() = default;

void DesktopNotificationService::Initialize(const std::vector<NotificationChannel>& channels) {
  // Taken over before the early return, so a repeated call still replaces the channels while the
  // open bus stays as it is.
  channels_ = channels;
  if (initialized_) return;
  if (delivery_ == Delivery::None) {
    initialized_ = true;
    return;
  }
  auto bus = std::make_unique<Bus>();
  const int opened = sd_bus_open_user(&bus->bus);
  if (opened < 0) {
    bus->bus = nullptr;
    Log::Warning(std::string("[Notifications] No desktop session bus (") + std::strerror(-opened) +
                 "): daily reminders are off for this run.");
    // initialized_ stays false, so a later Initialize tries the bus again.
    return;
  }
  bus_ = std::move(bus);
  initialized_ = true;
}

void DesktopNotificationService::CancelAllScheduledNotifications() { pending_.clear(); }

bool DesktopNotificationService::ScheduleNotification(const ScheduledNotification& notification) {
  if (!initialized_) {
    Log::Warning("[Notifications] The notification service is not initialised: \"" +
                 notification.title + "\" is not scheduled.");
    return false;
  }
  // upper_bound finds the place after entries of equal time, so two reminders for 09:00 go out in
  // the order they were scheduled. Deliver depends on this sorting, because it stops counting at
  // the first entry that is not due.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), notification,
                             [](const ScheduledNotification& a, const ScheduledNotification& b) {
                               return a.deliveryTime < b.deliveryTime;
                             });
  pending_.insert(at, notification);
  return true;
}

int DesktopNotificationService::Deliver(DateTime now) {
  int sent = 0;
  std::size_t due = 0;
  while (due < pending_.size() && pending_[due].deliveryTime <= now) ++due;
  // With Delivery::None the loop body never runs, yet the due entries are still erased below.
  for (std::size_t i = 0; i < due && delivery_ == Delivery::Desktop; ++i) {
    const ScheduledNotification& notification = pending_[i];
    // The limit is 900 seconds and inclusive: a reminder for 10:00:00 is still sent at 10:15:00
    // and dropped at 10:15:01.
    if ((now - notification.deliveryTime).TotalSeconds() > kLatenessSeconds) continue;
    if (Send(notification)) ++sent;
  }
  // Sent, late and failed entries all leave together, so a failed send is not tried again.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
  if (bus_) {
    // A positive result means there was work and there may be more; zero (nothing left) and a
    // negative error both end the loop.
    while (sd_bus_process(bus_->bus, nullptr) > 0) {
    }
  }
  return sent;
}

// In the call's type string each array takes its element count before its elements: 0 for the
// actions, 1 for the hints, whose single entry is "urgency" with a variant of type "y". Another
// hint needs a count of 2. A channel identifier that matches nothing leaves the importance at
// Default.
bool DesktopNotificationService::Send(const ScheduledNotification& notification) {
  if (!bus_) return false;
  NotificationImportance importance = NotificationImportance::Default;
  for (const NotificationChannel& channel : channels_) {
    if (channel.id == notification.channelId) importance = channel.importance;
  }
  // Fixed arguments only: the texts travel as D-Bus strings, never through a shell or a format.
  const int called = sd_bus_call_method_async(
      bus_->bus, nullptr, kDestination, kObjectPath, kInterface, "Notify", OnReply, nullptr,
      "susssasa{sv}i", kAppName, std::uint32_t{0}, "", notification.title.c_str(),
      notification.body.c_str(), 0, 1, "urgency", "y", Urgency(importance), std::int32_t{-1});
  if (called < 0) {
    Log::Warning(std::string("[Notifications] Cannot send \"") + notification.title +
                 "\" to the desktop (" + std::strerror(-called) + ").");
    return false;
  }
  return true;
}

}  // namespace tuft
