/*
 * Runs the Notifications component inside a real engine against an in-memory service and checks
 * what it registers, schedules and cancels. The scheduling tests run one frame first, so that the
 * component starts, then fix the clock and pause the engine; pausing fills the service's list and
 * resuming empties it. The clock is pinned to 10 March 2026, so delivery times compare as exact
 * values. One test skips the engine's part and asks the component for its plan directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/NotificationService.h"
#include "engine/time/Clock.h"
#include "services/Notifications.h"

namespace tuft {
namespace {

// Records what the game asks of the service.
class RecordingService final : public NotificationService {
 public:
  void Initialize(const std::vector<NotificationChannel>& list) override {
    channels = list;
    calls.push_back("init");
  }
  bool Initialized() const override { return initialized; }
  void CancelAllScheduledNotifications() override {
    scheduled.clear();
    calls.push_back("cancel");
  }
  // Leaves no entry in `calls`, which holds just the order of init and cancel; what was asked for
  // is read from `scheduled`.
  bool ScheduleNotification(const ScheduledNotification& notification) override {
    scheduled.push_back(notification);
    return true;
  }
  std::vector<ScheduledNotification> Scheduled() const override { return scheduled; }

  // True from the outset, whether or not Initialize has run; a test sets it to false to play a
  // service that did not come up.
  bool initialized = true;
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  std::vector<std::string> calls;
};

// Passes hours and minutes on unchecked, so an hour of 25 reaches the component as it stands.
// Reminder("Evening", 19, 0, 2, 0) has the body "Evening body", the time 19:00 and a span of two
// hours.
NotificationObject Reminder(const std::string& title, int h, int m, int spanH = 0, int spanM = 0) {
  return {title + " body", title, h, m, spanH, spanM};
}

class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notifications = GameObject::Create("Notifications")->AddComponent<Notifications>();
    // Wired before the first frame, since that frame already makes the component call the service.
    notifications->manager = &service;
    notifications->ChannelId = "daily";
  }
  // The clock is shared by the whole process, so a fixed time left behind would leak into later
  // tests.
  void TearDown() override { Clock::Reset(); }
  void At(int hour, int minute) { Clock::SetFixed(DateTime(2026, 3, 10, hour, minute, 0, 0, DateTimeKind::Local)); }
  static DateTime Local(int day, int hour, int minute) {
    return DateTime(2026, 3, day, hour, minute, 0, 0, DateTimeKind::Local);
  }

  Engine engine;
  RecordingService service;
  Notifications* notifications = nullptr;
};

TEST_F(NotificationsTest, StartInitialisesOneChannelAndCancelsWhatEarlierRunsLeft) {
  // Put in before the first frame; the empty list at the end shows that starting removed it.
  service.scheduled.push_back({"old", "old", Local(9, 1, 0), "daily"});
  engine.Frame(0.02f);
  // Comparing the whole list checks the order, channel first and then cancel, and also that
  // neither call is made twice.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"init", "cancel"}));
  ASSERT_EQ(service.channels.size(), 1u);
  const NotificationChannel& channel = service.channels[0];
  EXPECT_EQ(channel.id, "daily");
  EXPECT_EQ(channel.name, "Tuftmire");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_TRUE(channel.canShowBadge && channel.enableVibration && channel.popUp);
  EXPECT_FALSE(channel.enableLights);
  EXPECT_EQ(channel.importance, NotificationImportance::Default);
  EXPECT_EQ(channel.lockScreenVisibility, LockScreenVisibility::Public);
  EXPECT_TRUE(service.scheduled.empty());
}

TEST_F(NotificationsTest, AtSixInTheEveningAReminderTwoHoursAwaySkipsToday) {
  notifications->notifications = {Reminder("Evening", 19, 0, 2, 0)};
  engine.Frame(0.02f);
  At(18, 0);
  engine.SetPaused(true);
  // At 18:00 the 19:00 reminder is one hour away, less than its span of two. Of the seven days
  // from the 10th to the 16th today drops out, which leaves six.
  ASSERT_EQ(service.scheduled.size(), 6u);
  EXPECT_EQ(service.scheduled.front().deliveryTime, Local(11, 19, 0));
  EXPECT_EQ(service.scheduled.back().deliveryTime, Local(16, 19, 0));
  EXPECT_EQ(service.scheduled.front().title, "Evening");
  EXPECT_EQ(service.scheduled.front().body, "Evening body");
}

TEST_F(NotificationsTest, AtEightInTheMorningTwoRemindersGiveFourteenInDayThenListOrder) {
  notifications->notifications = {Reminder("Noon", 12, 0), Reminder("Night", 20, 0)};
  engine.Frame(0.02f);
  At(8, 0);
  engine.SetPaused(true);
  ASSERT_EQ(service.scheduled.size(), 14u);
  EXPECT_EQ(service.scheduled[0].deliveryTime, Local(10, 12, 0));
  EXPECT_EQ(service.scheduled[1].deliveryTime, Local(10, 20, 0));
  // Entries run day by day, and within a day in list order. Index 13 is 6 * 2 + 1, the second
  // reminder on the seventh day, so Night on the 16th.
  EXPECT_EQ(service.scheduled[2].deliveryTime, Local(11, 12, 0));
  EXPECT_EQ(service.scheduled[13].deliveryTime, Local(16, 20, 0));

  engine.SetPaused(false);
  EXPECT_TRUE(service.scheduled.empty()) << "every return cancels them all";
}

TEST_F(NotificationsTest, HoursBeyondTwentyThreeRollIntoTheNextDay) {
  notifications->notifications = {Reminder("Late", 25, 0)};
  At(8, 0);
  // Plan takes the time as an argument and returns the list, so neither a frame nor a pause is
  // needed.
  const auto plan = notifications->Plan(Clock::Now());
  ASSERT_EQ(plan.size(), 7u);
  // 25:00 on the 10th is 01:00 on the 11th. The whole week shifts with it, so the seventh entry
  // falls on the 17th.
  EXPECT_EQ(plan[0].deliveryTime, Local(11, 1, 0));
  EXPECT_EQ(plan[6].deliveryTime, Local(17, 1, 0));
}

TEST_F(NotificationsTest, TestModeSchedulesNineNotificationsAMinuteApart) {
  notifications->notifications = {Reminder("Noon", 12, 0)};
  notifications->TestMode = true;
  engine.Frame(0.02f);
  At(8, 0);
  engine.SetPaused(true);
  ASSERT_EQ(service.scheduled.size(), 9u);
  EXPECT_EQ(service.scheduled[0].title, "Test Title #1 iteration $1");
  EXPECT_EQ(service.scheduled[0].body, "Test Message #1 iteration $1");
  EXPECT_EQ(service.scheduled[0].deliveryTime, Local(10, 8, 1));
  // Titles count to three within an iteration: index 5 is 1 * 3 + 2, the third title of the second
  // iteration.
  EXPECT_EQ(service.scheduled[5].title, "Test Title #3 iteration $2");
  EXPECT_EQ(service.scheduled[8].deliveryTime, Local(10, 8, 9));
}

TEST_F(NotificationsTest, AnUninitialisedServiceMakesPauseAndResumeDoNothing) {
  notifications->notifications = {Reminder("Noon", 12, 0)};
  service.initialized = false;
  engine.Frame(0.02f);
  // Drops whatever the start recorded, so the check below sees pause and resume alone.
  service.calls.clear();
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_TRUE(service.calls.empty());
  EXPECT_TRUE(service.scheduled.empty());
}

}  // namespace
}  // namespace tuft
