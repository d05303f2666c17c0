/*
 * Checks how long the player was away between two runs, using an in-memory store and a clock
 * pinned to a fixed UTC instant, so elapsed time comes only from explicit advances. A tracker
 * component saves the current milliseconds as text when the engine quits, and a tracker made later
 * reads that entry to work out the hours. The other tests cover a missing, future or unparsable
 * entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "game/OfflineTimeTracker.h"

namespace tuft {
namespace {

class OfflineTimeTrackerTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so store already holds the object handed to
  // PlayerPrefs.
  OfflineTimeTrackerTest() {
    PlayerPrefs::SetStore(store.get());
    Clock::SetFixed(DateTime(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
  }
  ~OfflineTimeTrackerTest() override {
    // This body runs before the members are destroyed, so PlayerPrefs lets go of the store before
    // it is freed.
    Clock::Reset();
    PlayerPrefs::SetStore(nullptr);
  }
  OfflineTimeTracker& Track() {
    return *GameObject::Create("Tracker")->AddComponent<OfflineTimeTracker>();
  }

  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
};

TEST_F(OfflineTimeTrackerTest, QuitWritesNowAndTheNextRunMeasuresTheHoursAway) {
  Track();
  engine.Quit();
  const std::string written = PlayerPrefs::GetString("ApplicationCloseTime");
  EXPECT_EQ(written, std::to_string(Clock::UnixMilliseconds()));

  // Three hours in seconds, which OfflineTime below reports as 3.0.
  Clock::Advance(3 * 3600);
  OfflineTimeTracker& next = Track();
  EXPECT_EQ(std::to_string(next.CloseTime()), written);
  // Single precision at present-day values is about two minutes.
  EXPECT_NEAR(next.OfflineTime(), 3.0f, 0.05f);
}

TEST_F(OfflineTimeTrackerTest, NothingStoredOrACloseTimeAfterNowCountsNoTime) {
  OfflineTimeTracker& tracker = Track();
  EXPECT_EQ(tracker.CloseTime(), tracker.StartTime());
  EXPECT_FLOAT_EQ(tracker.OfflineTime(), 0.0f);
  // 86,400,000 ms puts the entry one day ahead, and the read must be capped at the present.
  PlayerPrefs::SetString("ApplicationCloseTime",
                         std::to_string(Clock::UnixMilliseconds() + 86'400'000));
  EXPECT_EQ(tracker.CloseTime(), OfflineTimeTracker::NowMilliseconds());
}

TEST_F(OfflineTimeTrackerTest, AnUnparsableCloseTimeIsReportedAndUsesTheStart) {
  OfflineTimeTracker& tracker = Track();
  PlayerPrefs::SetString("ApplicationCloseTime", "yesterday");
  LogCapture log;
  EXPECT_EQ(tracker.CloseTime(), tracker.StartTime());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[OfflineTimeTracker - CloseTime] \"yesterday\" under "
                           "ApplicationCloseTime is not a number of milliseconds; the start time "
                           "is used."));
}

}  // namespace
}  // namespace tuft
