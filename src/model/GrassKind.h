#pragma once
// Which grass kind an upgrade puts on the field. Kinds are numbered from 0, the kind every field
// starts with; kind n is the field's (n + 1)th grass template and pays 10 ^ n per blade. The game
// controller applies the rule and the scene loader refuses data whose upgrades reach a kind the
// field has no template for, so both read it from here.
#include "model/UpgradeType.h"

namespace tuft {

// The kind SpeedGrow2, SpeedGrow3, SpeedGrow4 switch to from their first level on (1, 2, 3);
// 0 for every upgrade that switches none, SpeedGrow included.
int GrassKindOf(UpgradeType type);

// How many grass templates a field needs so that `type` can be applied: its kind + 1.
int GrassTemplatesNeeded(UpgradeType type);

}  // namespace tuft
