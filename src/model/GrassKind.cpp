/*
 * Derives the template count from the kind, so the two cannot disagree: SpeedGrow3 is kind 2 and
 * needs three.
 */
#include "model/GrassKind.h"

namespace tuft {

int GrassKindOf(UpgradeType type) {
  switch (type) {
    case UpgradeType::SpeedGrow2:
      return 1;
    case UpgradeType::SpeedGrow3:
      return 2;
    case UpgradeType::SpeedGrow4:
      return 3;
    default:
      return 0;
  }
}

int GrassTemplatesNeeded(UpgradeType type) { return GrassKindOf(type) + 1; }

}  // namespace tuft
