/*
 * Builds the upgrade buttons from their definitions and keeps their visibility in step with
 * upgrade levels. Init creates the buttons first and then links the rules, since linking looks up
 * both the target and the watched button among them. From then on a level shown on a watched
 * button raises its LevelChanged, which runs ApplyRule on the target. currentField and the
 * priority stored on the target decide whether a rule may act, and LinkViews sets both anew on a
 * change of field.
 */
#include "ui/UpgradePanel.h"

#include <algorithm>
#include <string>

#include "audio/SoundsController.h"
#include "boosters/OkWindow.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/CompositeFormat.h"
#include "ui/RestartUpgradeButton.h"
#include "ui/UpgradeButton.h"

namespace tuft {
namespace {

bool Compares(std::int32_t watched, ViewValueSign sign, std::int32_t level) {
  switch (sign) {
    case ViewValueSign::Less:
      return watched < level;
    case ViewValueSign::LessEqually:
      return watched <= level;
    case ViewValueSign::Equally:
      return watched == level;
    case ViewValueSign::MoreEqually:
      return watched >= level;
    case ViewValueSign::More:
      return watched > level;
    case ViewValueSign::NotEqual:
      return watched != level;
  }
  // Reached only by a value outside the enumeration; the rule then does not apply.
  return false;
}

bool Lists(const std::vector<std::int32_t>& fields, std::int32_t field) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

void PlaySound(SoundType sound) {
  if (SoundsController* sounds = SoundsController::Instance()) sounds->Play(sound);
}

}  // namespace

void UpgradePanel::Init(const std::vector<std::shared_ptr<UpgradeData>>& datas,
                        std::int32_t field) {
  for (const std::shared_ptr<UpgradeData>& data : datas) {
    if (!data) continue;
    UpgradeButton* button = CreateButton(data);
    if (!button) continue;
    if (data->upgradeTypedData == UpgradeType::Restart) {
      // A button without the derived type stays in the panel; only the confirmation window is not
      // handed over.
      if (auto* restart = dynamic_cast<RestartUpgradeButton*>(button)) {
        restart->SetConfirmWindow(restartUpgradeWindow.Get());
      } else {
        Log::Error(
            "[UpgradePanel - Init] The Restart button template has no "
            "RestartUpgradeButton: the new field is bought without confirmation.");
      }
    }
  }
  LinkViews(field, true);
}

UpgradeButton* UpgradePanel::CreateButton(const std::shared_ptr<UpgradeData>& data) {
  const std::string typeName(UpgradeTypeName(data->upgradeTypedData));
  const GameObject* prefab = data->visual ? data->visual->buttonPrefab.Get() : nullptr;
  if (!prefab) {
    Log::Error("[UpgradePanel - Init] " + typeName +
               " has no button template in its visual data; its button is left out.");
    return nullptr;
  }
  if (!containerTransform) {
    Log::Error("[UpgradePanel - Init] No containerTransform to create the " + typeName +
               " button under; link the panel's container.");
    return nullptr;
  }
  GameObject* object = Instantiate(*prefab, containerTransform.Get());
  UpgradeButton* button = object ? object->GetComponent<UpgradeButton>() : nullptr;
  if (!button) {
    Log::Error("[UpgradePanel - Init] The button template of " + typeName +
               " has no UpgradeButton; its button is left out.");
    // The instance was created under the container, so without this it would stay there with no
    // entry in the panel's list.
    if (object) Destroy(object);
    return nullptr;
  }
  object->SetName(typeName);
  button->type = data->upgradeTypedData;
  button->InitData(data);
  // The listeners hold a Ref instead of the bare pointer, so a click that finds the panel gone
  // does nothing.
  Ref<UpgradePanel> self(this);
  button->OnUpdateClick.Add([self](UpgradeType clicked) {
    if (UpgradePanel* panel = self.Get()) panel->OnButtonClick(clicked);
  });
  button->OnInactiveClick.Add([self] {
    if (UpgradePanel* panel = self.Get()) panel->OnInactiveButtonClick();
  });
  buttons.emplace_back(button);
  return button;
}

void UpgradePanel::OnButtonClick(UpgradeType type) {
  PlaySound(SoundType::EnableUpgradeClick);
  OnUpdateClick.Invoke(type);
}

void UpgradePanel::OnInactiveButtonClick() { PlaySound(SoundType::DisableUpgradeClick); }

void UpgradePanel::LinkViews(std::int32_t field, bool linkIt) {
  currentField = field;
  if (field < 0) {
    Log::Error(
        Format("[UpgradePanel - LinkViews] Try set not correct currentField number ({0}).", field));
    return;
  }
  // Back to -1, below the lowest priority a rule file may give, so that rules of priority 0 can
  // act again on the new field.
  for (const Ref<UpgradeButton>& button : buttons) {
    if (button) button->SetViewPriority(-1);
  }
  for (const Ref<UpgradeButton>& ref : buttons) {
    UpgradeButton* button = ref.Get();
    if (!button || button->type == UpgradeType::NoAds) continue;
    // A button that some Show rule in force can reveal starts hidden; one with only Hide rules, or
    // none, starts visible. No rule is evaluated here, so a hidden button waits for the next
    // LevelChanged of the button its rule watches.
    const bool waitsForRule = std::any_of(settings.begin(), settings.end(), [&](const auto& rule) {
      return RuleInForce(rule, field) && rule.type == button->type && rule.value == ViewValue::Show;
    });
    button->gameObject().SetActive(!waitsForRule);
  }
  // Later calls only reset: subscribing twice would run each rule twice per level change. The
  // listeners keep their own copies of the rules, so settings must be filled before the first
  // linking.
  if (!linkIt || linked_) return;
  linked_ = true;
  Ref<UpgradePanel> self(this);
  for (const UpgradeTypeViewSettings& rule : settings) {
    UpgradeButton* target = FindButton(rule.type);
    UpgradeButton* watched = FindButton(rule.requiredType);
    if (!target || !watched) continue;
    Ref<UpgradeButton> targetRef(target);
    watched->LevelChanged.Add([self, rule, targetRef](UpgradeButton& changed) {
      UpgradePanel* panel = self.Get();
      UpgradeButton* button = targetRef.Get();
      if (panel && button) panel->ApplyRule(rule, *button, changed);
    });
  }
}

bool UpgradePanel::RuleInForce(const UpgradeTypeViewSettings& rule, std::int32_t field) const {
  return Lists(rule.fieldNumbers, -1) || Lists(rule.fieldNumbers, field);
}

// The field a rule is checked against is the one of the last linking: it is the current stage
// during play, and already the saved stage while the levels restored at start fire the rules.
void UpgradePanel::ApplyRule(const UpgradeTypeViewSettings& rule, UpgradeButton& target,
                             const UpgradeButton& watched) const {
  if (!RuleInForce(rule, currentField)) return;
  // With Drone2 freshly reset to -1 and a priority 0 rule showing it at Drone1 MoreEqually 1,
  // level 1 passes every test: -1 is below 0, the button is hidden, and 1 >= 1. It is shown and
  // records 0, so another rule of priority 0 now stops here, while one of priority 1 may still
  // hide it.
  if (target.ViewPriority() >= rule.priority) return;
  const bool shows = rule.value == ViewValue::Show;
  if (target.gameObject().ActiveSelf() == shows) return;
  if (!Compares(watched.CurrentLevel(), rule.sign, rule.requiredOtherUpgradeLevel)) return;
  target.gameObject().SetActive(shows);
  target.SetViewPriority(rule.priority);
}

void UpgradePanel::UpdateGold(double gold) {
  for (const Ref<UpgradeButton>& button : buttons) {
    if (button) button->UpdateGold(gold);
  }
}

void UpgradePanel::UpdateLevel(std::int32_t level) {
  // This is the global level; the upgrades' own levels are kept in their buttons.
  currentLevel = level;
  for (const Ref<UpgradeButton>& button : buttons) {
    if (button) button->LevelUp(level);
  }
}

void UpgradePanel::SetCurrentLevel(UpgradeType type, std::int32_t level) {
  for (const Ref<UpgradeButton>& button : buttons) {
    if (button && button->type == type) button->SetCurrentLevel(level);
  }
}

UpgradeButton* UpgradePanel::FindButton(UpgradeType type) const {
  for (const Ref<UpgradeButton>& button : buttons) {
    // Only the first match is returned, so rules watch and change that one even when several
    // buttons share a type.
    if (button && button->type == type) return button.Get();
  }
  return nullptr;
}

TUFT_FIELDS(UpgradePanel, Component) {
  fields.Field("containerTransform", &UpgradePanel::containerTransform);
  fields.Field("restartUpgradeWindow", &UpgradePanel::restartUpgradeWindow);
  fields.Field("buttons", &UpgradePanel::buttons);
}

}  // namespace tuft
