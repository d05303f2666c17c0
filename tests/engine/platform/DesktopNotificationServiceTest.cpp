/*
 * Exercises the notification service in its two delivery modes. With desktop delivery and a
 * session bus address that leads nowhere, start-up gives one warning and later requests are
 * refused. With no delivery the service still starts and keeps its schedule, so ordering and
 * expiry can be checked without a desktop. Times are passed in explicitly, so nothing here waits
 * for the clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/DesktopNotificationService.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

DateTime Local(int hour, int minute) { return DateTime(2026, 3, 10, hour, minute, 0, 0, DateTimeKind::Local); }

TEST(DesktopNotificationServiceTest, WithoutASessionBusItWarnsOnceAndStaysUninitialised) {
  testing::TempDir empty;
  testing::ScopedEnvironment environment;
  // Both variables point into an empty directory, since a bus socket can also be looked up under
  // the runtime directory.
  environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (empty.Path() / "no-bus").string());
  environment.Set("XDG_RUNTIME_DIR", empty.Path().string());
  LogCapture log;
  DesktopNotificationService service(DesktopNotificationService::Delivery::Desktop);
  service.Initialize({NotificationChannel{}});
  EXPECT_FALSE(service.Initialized());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsText("[Notifications] No desktop session bus ("));
  EXPECT_FALSE(service.ScheduleNotification({"t", "b", Local(12, 0), ""}));
  EXPECT_TRUE(service.Scheduled().empty());
}

TEST(DesktopNotificationServiceTest, AHeadlessServiceKeepsTheScheduleInTimeOrderAndDropsWhatCameDue) {
  DesktopNotificationService service(DesktopNotificationService::Delivery::None);
  service.Initialize({});
  ASSERT_TRUE(service.Initialized());
  service.ScheduleNotification({"late", "", Local(20, 0), ""});
  service.ScheduleNotification({"early", "", Local(12, 0), ""});
  ASSERT_EQ(service.Scheduled().size(), 2u);
  EXPECT_EQ(service.Scheduled()[0].title, "early");
  // Deliver returns how many were shown, here 0, yet still drops the 12:00 entry because 13:00 is
  // past it; the 20:00 entry stays.
  EXPECT_EQ(service.Deliver(Local(13, 0)), 0) << "a headless run shows nothing";
  ASSERT_EQ(service.Scheduled().size(), 1u);
  EXPECT_EQ(service.Scheduled()[0].title, "late");
  service.CancelAllScheduledNotifications();
  EXPECT_TRUE(service.Scheduled().empty());
}

}  // namespace
}  // namespace tuft
