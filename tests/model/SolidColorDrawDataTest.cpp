/*
 * Checks how draw settings with one fixed colour for grass and one for particles answer cell
 * queries and report edits. The fixture sets both designer colours before each test. Asking for a
 * cell's colour also records it as the one last handed out, and CheckChanges raises an event for a
 * designer colour that differs from that record. A ChangeLog subscribed to both events keeps what
 * was raised, in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/SolidColorDrawData.h"

namespace tuft {
namespace {

constexpr Color kGreen{0.2f, 0.8f, 0.1f, 1};
constexpr Color kYellow{0.9f, 0.9f, 0.2f, 1};
constexpr Color kRed{1, 0, 0, 1};

// Counts the change events, in the order they came.
struct ChangeLog {
  // Both handlers hold a pointer to this log and are not removed, so data must raise no event once
  // the log is gone.
  explicit ChangeLog(DrawSettingsData& data) {
    data.GrassColorChanged.Add([this](DrawSettingsData& from) { seen.push_back({'g', &from}); });
    data.ParticleColorChanged.Add([this](DrawSettingsData& from) { seen.push_back({'p', &from}); });
  }
  struct Entry {
    char kind;
    DrawSettingsData* from;
  };
  std::vector<Entry> seen;
};

class SolidColorDrawDataTest : public ::testing::Test {
 protected:
  SolidColorDrawDataTest() {
    data.mainGrassColor = kGreen;
    data.particleColor = kYellow;
  }
  SolidColorDrawData data{"Meadow"};
};

TEST_F(SolidColorDrawDataTest, EveryCellGetsTheDesignerColoursAndTheListHasOneEntry) {
  for (std::int32_t i : {0, 3, 49}) {
    // No grid is configured, so even column -1 must be answered.
    for (std::int32_t j : {0, 7, -1}) {
      EXPECT_EQ(data.GrassColor(i, j), kGreen);
      EXPECT_EQ(data.ParticleColor(i, j), kYellow);
    }
  }
  EXPECT_EQ(data.AllGrassColors(), std::vector<Color>{kGreen});
}

TEST_F(SolidColorDrawDataTest, HandOutsAreRememberedSeparately) {
  EXPECT_EQ(data.CurrentMainGrassColor(), Color::Clear());
  EXPECT_EQ(data.CurrentParticleColor(), Color::Clear());
  data.GrassColor(0, 0);
  EXPECT_EQ(data.CurrentMainGrassColor(), kGreen);
  EXPECT_EQ(data.CurrentParticleColor(), Color::Clear());
  data.ParticleColor(0, 0);
  EXPECT_EQ(data.CurrentParticleColor(), kYellow);
  // The full list is no hand-out of a cell's colour.
  data.mainGrassColor = kRed;
  data.AllGrassColors();
  EXPECT_EQ(data.CurrentMainGrassColor(), kGreen);
}

TEST_F(SolidColorDrawDataTest, CheckChangesRaisesOnlyTheEventsOfEditedColours) {
  ChangeLog log(data);
  data.GrassColor(1, 1);
  data.ParticleColor(1, 1);
  data.CheckChanges();
  EXPECT_TRUE(log.seen.empty());

  data.particleColor = kRed;
  data.CheckChanges();
  ASSERT_EQ(log.seen.size(), 1u);
  EXPECT_EQ(log.seen[0].kind, 'p');
  EXPECT_EQ(log.seen[0].from, &data);

  // Until the new colour is handed out, every check reports it again.
  data.CheckChanges();
  EXPECT_EQ(log.seen.size(), 2u);
  data.ParticleColor(0, 0);
  data.CheckChanges();
  EXPECT_EQ(log.seen.size(), 2u);
}

TEST_F(SolidColorDrawDataTest, BeforeAnyHandOutBothEventsFireGrassFirst) {
  ChangeLog log(data);
  // Both records still hold Clear, which differs from green and yellow, so one check yields two
  // entries.
  data.CheckChanges();
  ASSERT_EQ(log.seen.size(), 2u);
  EXPECT_EQ(log.seen[0].kind, 'g');
  EXPECT_EQ(log.seen[1].kind, 'p');
}

}  // namespace
}  // namespace tuft
