#include <gtest/gtest.h>

#include "model/GrassKind.h"
#include "model/UpgradeType.h"

namespace tuft {
namespace {

// The kind is an index into the grass templates: SpeedGrow2 puts the second template (kind 1) on
// the field, so it needs two of them.
TEST(GrassKindTest, EverySpeedGrowLevelHasItsKindAndTemplateCount) {
  struct Case {
    UpgradeType type;
    int kind;
    int templates;
  };
  const Case cases[] = {
      {UpgradeType::SpeedGrow, 0, 1},
      {UpgradeType::SpeedGrow2, 1, 2},
      {UpgradeType::SpeedGrow3, 2, 3},
      {UpgradeType::SpeedGrow4, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UpgradeTypeName(c.type));
    EXPECT_EQ(GrassKindOf(c.type), c.kind);
    EXPECT_EQ(GrassTemplatesNeeded(c.type), c.templates);
  }
}

TEST(GrassKindTest, NoOtherUpgradeChangesTheKind) {
  for (int i = 0; i < kUpgradeTypeCount; ++i) {
    const auto type = static_cast<UpgradeType>(i);
    if (type == UpgradeType::SpeedGrow2 || type == UpgradeType::SpeedGrow3 ||
        type == UpgradeType::SpeedGrow4) {
      continue;
    }
    SCOPED_TRACE(UpgradeTypeName(type));
    EXPECT_EQ(GrassKindOf(type), 0);
    EXPECT_EQ(GrassTemplatesNeeded(type), 1);
  }
}

}  // namespace
}  // namespace tuft
