/*
 * Creates the notification service, publishes it as the current one and delivers what is due by
 * the clock; until OpenServices has run, Deliver does nothing.
 */
#include "app/OptionsSceneBuilder.h"

#include <fmt/format.h>

#include "engine/platform/DesktopNotificationService.h"
#include "engine/time/Clock.h"

namespace tuft {

namespace {
// Pads with zeros to a fixed width: 5 March 2024, 7:04:09 gives "2024-03-05 07:04:09".
std::string LocalText(const DateTime& at) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", at.Year(), at.Month(), at.Day(),
                     at.Hour(), at.Minute(), at.Second());
}
}  // namespace

OptionsSceneBuilder::OptionsSceneBuilder() = default;

OptionsSceneBuilder::~OptionsSceneBuilder() {
  // The section's callback captures this object, so it has to go before the members it reads are
  // destroyed.
  if (dump_) DumpSections::Remove(dump_);
  // Clears the current service only while it is still this one; a service installed later stays in
  // place.
  if (notifications_ && NotificationService::Current() == notifications_.get()) {
    NotificationService::SetCurrent(nullptr);
  }
}

void OptionsSceneBuilder::OpenServices(bool headless) {
  notifications_ = std::make_unique<DesktopNotificationService>(
      headless ? DesktopNotificationService::Delivery::None
               : DesktopNotificationService::Delivery::Desktop);
  NotificationService::SetCurrent(notifications_.get());
  dump_ = DumpSections::Add("notifications", [this] {
    nlohmann::json list = nlohmann::json::array();
    for (const ScheduledNotification& n : notifications_->Scheduled()) {
      list.push_back({{"title", n.title}, {"body", n.body}, {"time", LocalText(n.deliveryTime)}});
    }
    return list;
  });
}

void OptionsSceneBuilder::Deliver() {
  if (notifications_) notifications_->Deliver(Clock::Now());
}

}  // namespace tuft
