/*
 * The count is taken once; later changes to `values` do not alter it.
 */
#include "model/UpgradeData.h"

namespace tuft {

std::int32_t UpgradeData::MaxLevel() {
  if (maxLevel == -1) maxLevel = static_cast<std::int32_t>(values.size());
  return maxLevel;
}

}  // namespace tuft
