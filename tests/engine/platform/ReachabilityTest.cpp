// Network reachability: the machine's interfaces, the forced-offline switch, and the monitor that
// reports changes.
#include "engine/platform/Reachability.h"

#include <algorithm>

#include "StoreFixture.h"
#include "engine/platform/ReachabilityMonitor.h"

namespace tuft::platformtest {
namespace {

class ReachabilityTest : public EngineTest {
 protected:
  ~ReachabilityTest() override {
    Reachability::SetProbe({});
    Reachability::SetForcedOffline(false);
  }
};

TEST_F(ReachabilityTest, LoopbackNeverCountsAndForcedOfflineWinsOverTheInterfaces) {
  const std::vector<std::string> up = Reachability::UpInterfaces();
  EXPECT_EQ(std::count(up.begin(), up.end(), "lo"), 0);
  EXPECT_EQ(Reachability::IsNetworkAvailable(), !up.empty());

  Reachability::SetProbe([] { return true; });
  EXPECT_TRUE(Reachability::IsNetworkAvailable());
  Reachability::SetForcedOffline(true);
  EXPECT_FALSE(Reachability::IsNetworkAvailable());
  Reachability::SetForcedOffline(false);
  Reachability::SetProbe([] { return false; });
  EXPECT_FALSE(Reachability::IsNetworkAvailable());
}

TEST_F(ReachabilityTest, TheMonitorReportsAtStartAndThenOnlyChanges) {
  bool network = true;
  Reachability::SetProbe([&network] { return network; });
  std::vector<bool> reports;
  auto* monitor = GameObject::Create("Reachability")->AddComponent<ReachabilityMonitor>();
  monitor->onChange = [&reports](bool available) { reports.push_back(available); };
  Frames();
  EXPECT_EQ(reports, std::vector<bool>{true});

  network = false;
  Frames(1, 1.0f);
  EXPECT_EQ(reports, std::vector<bool>{true}) << "not before the next look";
  Frames(1, 1.0f);
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  Frames(8, 1.0f);
  EXPECT_EQ(reports, (std::vector<bool>{true, false})) << "no change, no report";
  EXPECT_FALSE(monitor->NetworkAvailable());
}

}  // namespace
}  // namespace tuft::platformtest
