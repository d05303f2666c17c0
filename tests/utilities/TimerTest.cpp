// The countdown: its label texts, its image fill, Elapsed, and the stored "Timer" record that
// carries a countdown across restarts.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "utilities/Timer.h"

namespace tuft {
namespace {

// Fractions are cut, not rounded (59.9 gives 59), and negative values show as zero. Hours do not
// wrap into days: 90000 / 3600 = 25. For 3909 the parts are 3600 + 5 x 60 + 9.
TEST(TimerTextTest, ClockAndSecondsForms) {
  struct Case {
    double seconds;
    const char* all;
    const char* whole;
  };
  const Case cases[] = {
      {0, "00:00:00", "0"},       {59.9, "00:00:59", "59"},     {60, "00:01:00", "60"},
      {3909, "01:05:09", "3909"}, {90000, "25:00:00", "90000"}, {-3, "00:00:00", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Timer::FormatAll(c.seconds), c.all) << c.seconds;
    EXPECT_EQ(Timer::FormatSeconds(c.seconds), c.whole) << c.seconds;
  }
}

// The JSON text is compared character by character, so renaming or reordering a field fails here.
// That text is what a later run reads back from the preferences.
TEST(TimerRecordTest, RecordsRoundTripAndBadTextIsNamed) {
  const Timer::Record record{7, 1700000000000u, 1700000010000u, true};
  const std::string json = Timer::RecordToJson(record);
  EXPECT_EQ(json,
            R"({"Id":7,"StartDate":1700000000000,"ElapseDate":1700000010000,"IsStarted":true})");
  std::string error;
  EXPECT_EQ(Timer::RecordFromJson(json, error), record);
  EXPECT_FALSE(Timer::RecordFromJson("not json", error));
  EXPECT_EQ(error, "it is not a JSON object");
  EXPECT_FALSE(
      Timer::RecordFromJson(R"({"Id":7,"StartDate":"x","ElapseDate":1,"IsStarted":true})", error));
  EXPECT_EQ(error, "the field \"StartDate\" is missing or of the wrong type");
  EXPECT_EQ(Timer::RecordKey(12), "Timer12");
}

class TimerTest : public ::testing::Test {
 protected:
  // The stored records and the clock outlive a single test, so both are reset before and after
  // each one. With a fixed clock, time passes only through Clock::Advance.
  TimerTest() {
    PlayerPrefs::DeleteAll();
    Clock::SetFixed(DateTime(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc));
  }
  ~TimerTest() override {
    Clock::Reset();
    PlayerPrefs::DeleteAll();
  }
  // Builds a wired timer and then activates it. label and fill are overwritten by each call and so
  // belong to the latest timer, while elapsed counts for every timer of the test. A test that
  // needs a stored record writes it before calling this.
  Timer* MakeTimer(int id) {
    GameObject* object = GameObject::Create("Timer");
    object->SetActive(false);  // the designer's fields are set before it wakes
    auto* timer = object->AddComponent<Timer>();
    timer->id = id;
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    label = UiFactory::CreateText("Label", canvas->transform(), "", 20);
    fill = UiFactory::CreateImage("Fill", canvas->transform(), Color::White());
    timer->text = label;
    timer->image = fill;
    timer->Elapsed.Add([this] { ++elapsed; });
    object->SetActive(true);
    return timer;
  }
  void Frame() { engine.Frame(1.0f / 60); }

  Engine engine;
  Text* label = nullptr;
  Image* fill = nullptr;
  int elapsed = 0;
};

TEST_F(TimerTest, CountsDownOnTheWallClockAndStoresItsRecord) {
  Timer* timer = MakeTimer(7);
  const std::int64_t start = Clock::UnixMilliseconds();
  timer->StartTimer(10);
  // The whole record is written at the start call, before any frame: the end is the start plus 10
  // x 1000 ms.
  EXPECT_EQ(PlayerPrefs::GetString("Timer7"),
            Timer::RecordToJson({7, static_cast<std::uint64_t>(start),
                                 static_cast<std::uint64_t>(start + 10000), true}));
  EXPECT_EQ(label->GetText(), "00:00:10");

  Clock::Advance(3.5);
  Frame();
  // 10 - 3.5 leaves 6.5 s, shown as 6, with a fill of 6.5 / 10. The frame itself lasted 1/60 s, so
  // the countdown follows the clock and not the frame time.
  EXPECT_EQ(label->GetText(), "00:00:06");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.65f);
  timer->outputType = Timer::OutputType::Seconds;
  Frame();
  EXPECT_EQ(label->GetText(), "6");
  EXPECT_EQ(elapsed, 0);

  // 3.5 + 7 = 10.5 s is past the end. Two frames follow, to show that Elapsed is raised once and
  // not in each frame after the end.
  Clock::Advance(7);
  Frame();
  Frame();
  EXPECT_EQ(elapsed, 1);
  EXPECT_FALSE(timer->IsStarted());
  EXPECT_EQ(label->GetText(), "0");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  std::string error;
  const auto stored = Timer::RecordFromJson(PlayerPrefs::GetString("Timer7"), error);
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->IsStarted);
  // Running out clears IsStarted but leaves the end date as it was.
  EXPECT_EQ(stored->ElapseDate, static_cast<std::uint64_t>(start + 10000));
}

TEST_F(TimerTest, AStartedRecordResumesInANewRun) {
  const auto now = static_cast<std::uint64_t>(Clock::UnixMilliseconds());
  // Started 20 s ago with 40 s to go: the fill is 40 / 60, so the full length comes from the two
  // stored dates.
  PlayerPrefs::SetString("Timer3", Timer::RecordToJson({3, now - 20000, now + 40000, true}));
  Timer* timer = MakeTimer(3);
  Frame();
  EXPECT_TRUE(timer->IsStarted());
  EXPECT_DOUBLE_EQ(timer->RemainingSeconds(), 40);
  EXPECT_EQ(label->GetText(), "00:00:40");
  EXPECT_NEAR(fill->FillAmount(), 40.0f / 60, 1e-6);
}

TEST_F(TimerTest, ARecordThatRanOutWhileClosedElapsesInTheFirstFrame) {
  const auto now = static_cast<std::uint64_t>(Clock::UnixMilliseconds());
  // The end lies 1 ms in the past. MakeTimer subscribes before it activates the object, so the
  // event raised in the first frame is heard.
  PlayerPrefs::SetString("Timer3", Timer::RecordToJson({3, now - 20000, now - 1, true}));
  MakeTimer(3);
  Frame();
  EXPECT_EQ(elapsed, 1);
  Frame();
  EXPECT_EQ(elapsed, 1);
}

TEST_F(TimerTest, StoppedTimersUnreadableRecordsAndTimersWithoutId) {
  PlayerPrefs::SetString("Timer4", "{broken");
  LogCapture log;
  Timer* timer = MakeTimer(4);
  Frame();
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning,
                   "[Timer - Start] The stored record \"Timer4\" cannot be read (it is not a "
                   "JSON object); the timer starts stopped."));
  EXPECT_FALSE(timer->IsStarted());

  // Stopped before its 5 s are over, so passing that point by 5 more seconds raises nothing.
  timer->StartTimer(5);
  timer->StopTimer();
  Clock::Advance(10);
  Frame();
  EXPECT_EQ(elapsed, 0);

  // Refused with an error, which leaves the timer stopped; zero is still a valid length.
  timer->StartTimer(-1);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "[Timer - StartTimer] A countdown of -1 seconds cannot start: give 0 or more seconds."));
  EXPECT_FALSE(timer->IsStarted());

  // A timer with the id -1 can be started but stores no record.
  Timer* unsaved = MakeTimer(-1);
  unsaved->StartTimer(1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Timer-1"));
}

}  // namespace
}  // namespace tuft
