#pragma once
// One visibility rule of the upgrade panel, as the designer writes it: show (or hide) the button
// of `type` on the fields listed when the level of `requiredType` compares so with a number.
#include <cstdint>
#include <vector>

#include "model/UpgradeType.h"

namespace tuft {

enum class ViewValue : std::int32_t { Show = 0, Hide = 1 };

// How the watched level L compares with the rule's level N.
enum class ViewValueSign : std::int32_t {
  Less = 0,          // L < N
  LessEqually = 1,   // L <= N
  Equally = 2,       // L == N
  MoreEqually = 3,   // L >= N
  More = 4,          // L > N
  NotEqual = 5,      // L != N
};

struct UpgradeTypeViewSettings {
  UpgradeType type = UpgradeType::SpeedGrow;
  UpgradeType requiredType = UpgradeType::SpeedGrow;
  ViewValue value = ViewValue::Show;
  ViewValueSign sign = ViewValueSign::More;
  std::int32_t requiredOtherUpgradeLevel = 0;
  // Kept with the rule for the designer; the panel never reads it.
  std::int32_t requiredGlobalLevel = 0;
  // -1 stands for every field; an empty list for none.
  std::vector<std::int32_t> fieldNumbers;
  // A rule only overrides the decision of a rule with a lower priority.
  std::int32_t priority = 0;
};

}  // namespace tuft
