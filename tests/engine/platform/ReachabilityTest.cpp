// Network reachability: the machine's interfaces, the forced-offline switch, and the monitor that
// reports changes.
#include "engine/platform/Reachability.h"

#include <algorithm>

#include "StoreFixture.h"
#include "engine/platform/ReachabilityMonitor.h"
#include "engine/time/Clock.h"

namespace tuft::platformtest {
namespace {

class ReachabilityTest : public EngineTest {
 protected:
  // The clock, the probe and the switch are static and outlive a test, so all three go back to
  // their defaults even when an assertion ended the test early.
  ~ReachabilityTest() override {
    Clock::Reset();
    Reachability::SetProbe({});
    Reachability::SetForcedOffline(false);
  }
};

TEST_F(ReachabilityTest, LoopbackNeverCountsAndForcedOfflineWinsOverTheInterfaces) {
  const std::vector<std::string> up = Reachability::UpInterfaces();
  EXPECT_EQ(std::count(up.begin(), up.end(), "lo"), 0);
  // No probe is set yet, so the answer comes from the machine's own interfaces. The test holds
  // with or without a network, since it compares the two calls with each other.
  EXPECT_EQ(Reachability::IsNetworkAvailable(), !up.empty());

  Reachability::SetProbe([] { return true; });
  EXPECT_TRUE(Reachability::IsNetworkAvailable());
  Reachability::SetForcedOffline(true);
  EXPECT_FALSE(Reachability::IsNetworkAvailable());
  Reachability::SetForcedOffline(false);
  Reachability::SetProbe([] { return false; });
  EXPECT_FALSE(Reachability::IsNetworkAvailable());
}

TEST_F(ReachabilityTest, TheMonitorReportsAtStartAndThenOnlyChangesLookingOnTheWallClock) {
  Clock::SetFixed(DateTime(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc));
  bool network = true;
  int looks = 0;
  // The probe counts its calls, which shows when the monitor looks even if nothing changed and no
  // report follows.
  Reachability::SetProbe([&network, &looks] {
    ++looks;
    return network;
  });
  std::vector<bool> reports;
  auto* monitor = GameObject::Create("Reachability")->AddComponent<ReachabilityMonitor>();
  monitor->onChange = [&reports](bool available) { reports.push_back(available); };
  Frames();
  EXPECT_EQ(reports, std::vector<bool>{true});

  network = false;
  Frames(600, 1.0f);
  EXPECT_EQ(looks, 1) << "ten minutes of game time in no time at all: no new look";
  Clock::Advance(1.0);
  Frames();
  EXPECT_EQ(reports, std::vector<bool>{true}) << "not before the next look";
  // Two seconds of wall time have now passed since the first look, so the second one happens and
  // finds the network gone.
  Clock::Advance(1.0);
  Frames();
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  for (int i = 0; i < 8; ++i) {
    Clock::Advance(1.0);
    Frames();
  }
  EXPECT_EQ(reports, (std::vector<bool>{true, false})) << "no change, no report";
  // One look at the start, one after two seconds, then four in the eight seconds of the loop: 1 +
  // 1 + 4 = 6, one every two seconds.
  EXPECT_EQ(looks, 6);
  EXPECT_FALSE(monitor->NetworkAvailable());

  network = true;
  // With the clock a minute back, waiting for the old due time would leave the monitor blind for
  // over a minute.
  Clock::Advance(-60.0);
  Frames();
  EXPECT_EQ(reports, (std::vector<bool>{true, false, true})) << "a clock set back looks at once";
}

}  // namespace
}  // namespace tuft::platformtest
