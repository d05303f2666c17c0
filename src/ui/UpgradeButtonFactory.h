#pragma once
// The upgrade button templates, one a kind, from the designer's data/templates/upgrade_button*.json:
// a 520 x 110 plate with the
// upgrade's picture on the left, the title, description and level captions beside it, and the
// price box "Buy" on the right. The price box holds "Leveling" (the price caption, shown while the
// upgrade can still rise) and "MaxLevel" (shown at the last level: "Max Level", or the coming-soon
// caption on the new-field button). The plate and the price box are the clickable parts; both
// are tinted grey while the upgrade cannot be bought.
#include <string>

#include "engine/core/Math.h"
#include "model/UpgradeType.h"

namespace tuft {

class UpgradeButton;

class UpgradeButtonFactory {
 public:
  enum class Kind { Plain, Restart, Purchase };

  static constexpr Vector2 kButtonSize{520, 110};
  static constexpr const char* kBuyName = "Buy";
  // Terms of the last-level captions; English defaults when the table has none.
  static constexpr const char* kMaxLevelTerm = "max_level";
  static constexpr const char* kMaxLevelDefault = "Max Level";

  // The kind of button an upgrade needs: Restart and NoAds have their own.
  static Kind KindFor(UpgradeType type);
  // The designer's templates, by root name.
  static constexpr const char* kPlainTemplate = "Upgrade Button";
  static constexpr const char* kRestartTemplate = "Restart Upgrade Button";
  static constexpr const char* kPurchaseTemplate = "Purchase Upgrade Button";

  // A new template tree (of no loaded scene, so it runs no hooks), a copy of the kind's designer
  // template, whose root carries the button; nullptr (logged) when the data lacks the template.
  static UpgradeButton* CreateTemplate(Kind kind, std::string name = "Upgrade Button");
};

}  // namespace tuft
