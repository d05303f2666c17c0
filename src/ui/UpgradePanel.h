#pragma once
// The list of upgrade buttons: one button per upgrade definition, made from the definition's
// button template under containerTransform. It forwards enabled clicks to the game controller
// (OnUpdateClick), passes the balance and the global level on to every button, and decides
// which buttons are visible by the designer's rules: show (or hide) the button of one upgrade on
// the listed fields when the level of another compares so with a number. A rule only overrides
// the decision of a rule of lower priority; priorities and visibility are reset at every linking
// (every change of field).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "model/UpgradeData.h"
#include "model/UpgradeType.h"
#include "ui/UpgradeTypeViewSettings.h"

namespace tuft {

class OkWindow;
class Transform;
class UpgradeButton;

class UpgradePanel : public Component {
  TUFT_COMPONENT(UpgradePanel)
 public:
  UpgradePanel() { UseFrameHooks(0); }

  // A click on an enabled button, with its upgrade.
  Event<UpgradeType> OnUpdateClick;

  // ---- Designer links and data.
  Ref<Transform> containerTransform;              // parent of the buttons
  std::vector<UpgradeTypeViewSettings> settings;  // the visibility rules, in designer order
  Ref<OkWindow> restartUpgradeWindow;             // handed to the new-field button

  // Creates the buttons (in list order) and links the rules for the field.
  void Init(const std::vector<std::shared_ptr<UpgradeData>>& datas, std::int32_t currentField);
  // Resets visibility and priorities for a field; with linkIt, subscribes the rules (once).
  void LinkViews(std::int32_t currentField, bool linkIt = true);
  void UpdateGold(double gold);
  void UpdateLevel(std::int32_t level);
  // Shows the level on every button of the type, which fires the rules watching it.
  void SetCurrentLevel(UpgradeType type, std::int32_t level);

  const std::vector<Ref<UpgradeButton>>& Buttons() const { return buttons; }
  // The first button of the type, or null.
  UpgradeButton* FindButton(UpgradeType type) const;
  std::int32_t CurrentLevel() const { return currentLevel; }
  std::int32_t CurrentField() const { return currentField; }


 private:
  UpgradeButton* CreateButton(const std::shared_ptr<UpgradeData>& data);
  void OnButtonClick(UpgradeType type);
  void OnInactiveButtonClick();
  bool RuleInForce(const UpgradeTypeViewSettings& rule, std::int32_t field) const;
  void ApplyRule(const UpgradeTypeViewSettings& rule, UpgradeButton& target,
                 const UpgradeButton& watched) const;

  std::vector<Ref<UpgradeButton>> buttons;
  std::int32_t currentLevel = -1;
  std::int32_t currentField = -1;
  bool linked_ = false;
};

}  // namespace tuft
