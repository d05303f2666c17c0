/*
 * Shows one upgrade's level, price and picture and decides whether its buttons can be used.
 * InitData must come before SetCurrentLevel, which checks the level, stores its cost, redraws the
 * view and raises LevelChanged. After that UpdateGold serves upgrades priced in money and LevelUp
 * those priced in levels; both compare against currentCost and end in SetInteractable. A click on
 * a usable button locks it before the purchase is announced.
 */
#include "ui/UpgradeButton.h"

#include <cmath>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AbbrevationUtility.h"
#include "utilities/StringExtension.h"

namespace tuft {
namespace {

// A glyph the title font cannot show, and the one that stands in for it.
constexpr std::string_view kMissingGlyph = "\xE9\xA3\x93";  // U+98D3
constexpr std::string_view kStandInGlyph = "\xE5\x85\xB7";  // U+5177

void SetLabel(const Ref<Text>& label, std::string text) {
  if (Text* target = label.Get()) target->SetText(std::move(text));
}

// A level-priced upgrade's price is a required level, shown whole.
std::string WholeNumber(double value) {
  // Converting NaN or an infinity to an integer is undefined in C++, so they are caught first.
  // 12.9 becomes "12".
  if (!std::isfinite(value)) return "0";
  return std::to_string(static_cast<long long>(std::trunc(value)));
}

}  // namespace

void UpgradeButton::Awake() {
  viewPriority = -1;
  // The handlers hold a Ref instead of `this` and check it on the click, so a click that outlives
  // this component does nothing.
  Ref<UpgradeButton> self(this);
  for (const Ref<Button>& part : buttons) {
    if (Button* button = part.Get()) {
      button->onClick.Add([self] {
        if (UpgradeButton* owner = self.Get()) owner->OnClick();
      });
    }
  }
  // Until the first balance or level update the button cannot be bought: show it so.
  SetInteractable(false);
}

void UpgradeButton::InitData(const std::shared_ptr<tuft::UpgradeData>& upgradeData) {
  data = upgradeData;
}

void UpgradeButton::SetCurrentLevel(std::int32_t n) {
  if (notUpgradeButton) return;
  if (!data) {
    Log::Error("[UpgradeButton - CurrentLevel] " + std::string(UpgradeTypeName(type)) +
               " has no upgrade data: InitData must come first.");
    return;
  }
  if (n < 0 || static_cast<std::size_t>(n) >= data->cost.size()) {
    Log::Error(
        Format("[UpgradeButton - CurrentLevel] Level {1} of {0} is outside its cost list "
               "(0 ... {2}); fix the upgrade data.",
               UpgradeTypeName(type), n, static_cast<int>(data->cost.size()) - 1));
    return;
  }
  // Level and cost are stored before the visual is looked up, so the price checks use them even
  // when no visual is found.
  currentLevel = n;
  currentCost = data->cost[static_cast<std::size_t>(n)];
  const LevelVisualData* visual = VisualAt(n);
  if (!visual) {
    Log::Error(
        Format("[UpgradeButton - CurrentLevel] Not found current Visual Data ({0}). Level = {1}",
               UpgradeTypeName(type), n));
    return;
  }
  ShowTexts(*visual, n);
  ShowLevelState(*visual);
  if (!visual->interactive) {
    // SetInteractable repaints only on a change. Pretending the button was usable makes the call
    // below repaint it even if it was already locked.
    interactable = true;
    SetInteractable(false);
  }
  SetUpgradeSprite(visual->upgradeSprite);
  SetCurrentLevelSprite();
  LevelChanged.Invoke(*this);
}

void UpgradeButton::ShowTexts(const LevelVisualData& visual, std::int32_t n) {
  std::string name = Translated(visual.name);
  // A plain byte search is enough: in UTF-8 a whole character's bytes cannot match from the middle
  // of another one.
  if (name.find(kMissingGlyph) != std::string::npos) {
    Log::Error(name);
    name = StringExtension::ReplaceAll(name, kMissingGlyph, kStandInGlyph);
  }
  SetLabel(title, std::move(name));

  const auto index = static_cast<std::size_t>(n);
  // SetCurrentLevel checks the level against the cost list only; a shorter value list shows 0
  // here.
  const double value = index < data->values.size() ? data->values[index] : 0.0;
  if (visual.useAbbreviateNumber) {
    SetLabel(description,
             DescriptionText(visual, AbbrevationUtility::AbbreviateNumber(value, true)));
  } else {
    SetLabel(description, DescriptionText(visual, value));
  }
  // Levels count from 0 in the data and from 1 on the label.
  SetLabel(levelText, Format(Translated(visual.levelFormat), n + 1));
}

void UpgradeButton::ShowLevelState(const LevelVisualData& visual) {
  if (IsAtLastLevel()) {
    SetShown(maxLevel, true);
    SetShown(leveling, false);
    return;
  }
  SetShown(maxLevel, false);
  SetShown(leveling, true);
  const std::string price = data->costType == UpgradeCostType::Level
                                ? WholeNumber(currentCost)
                                : AbbrevationUtility::AbbreviateNumber(currentCost, true);
  SetLabel(costText, Format(Translated(visual.priceFormat), price));
}

void UpgradeButton::SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* target = object.Get(); target && target->ActiveSelf() != shown) {
    target->SetActive(shown);
  }
}

void UpgradeButton::SetUpgradeSprite(std::shared_ptr<Sprite> sprite) {
  Image* image = upgradeImage.Get();
  if (!image) return;
  image->SetSprite(std::move(sprite));
  image->SetNativeSize();
}

void UpgradeButton::SetInteractable(bool value) {
  // firstUpdate is false until the first pass through here, which forces one repaint; without it
  // the call in Awake could match the starting value and paint nothing.
  if (value != interactable || !firstUpdate) {
    for (const Ref<Button>& part : buttons) {
      Button* button = part.Get();
      if (!button) continue;
      auto* image = dynamic_cast<Image*>(button->TargetGraphic());
      // The target graphic may be missing or not an Image; then an Image on the button's own
      // object is used, and without one the button is skipped.
      if (!image) image = button->GetComponent<Image>();
      if (!image) continue;
      if (useSprites) {
        image->SetSprite(value ? activeSprite : deactiveSprite);
      } else {
        image->SetTint(value ? activeColor : deactiveColor);
      }
    }
    firstUpdate = true;
  }
  interactable = value;
}

void UpgradeButton::UpdateGold(double gold) {
  if (!HasOwner() || !gameObject().ActiveSelf()) return;
  if (!data || data->costType != UpgradeCostType::Money || notUpgradeButton) return;
  // A balance equal to the cost is enough, but at the last level no balance is.
  const bool affordable = !IsAtLastLevel() && gold >= currentCost;
  // Every balance change reaches every button: one whose state would stay as it is has nothing
  // to look up or apply.
  if (firstUpdate && affordable == interactable) return;
  // A level the designer made non-interactive stays so, whatever the balance.
  if (const LevelVisualData* visual = VisualAt(currentLevel); visual && !visual->interactive)
    return;
  SetInteractable(affordable);
}

void UpgradeButton::LevelUp(std::int32_t level) {
  if (!HasOwner() || !gameObject().ActiveSelf()) return;
  if (!data || data->costType != UpgradeCostType::Level || notUpgradeButton) return;
  if (const LevelVisualData* visual = VisualAt(currentLevel); visual && !visual->interactive)
    return;
  // Unlike in UpdateGold, the last level blocks only when canBeMax is set. The price may be one
  // above `level`: cost 5 opens at level 4, cost 6 does not. The cast comes before the + 1, so the
  // sum cannot overflow an integer.
  const bool blockedAtMax = IsAtLastLevel() && canBeMax;
  SetInteractable(!blockedAtMax && currentCost <= static_cast<double>(level) + 1);
}

void UpgradeButton::OnClick() {
  if (interactable) {
    Haptics::MediumImpact();
    // Lock first, then announce: a listener that changes the balance can unlock the button through
    // UpdateGold, and locking afterwards would undo that. A repeated click while it is locked goes
    // to OnInactiveClick.
    SetInteractable(false);
    OnUpdateClick.Invoke(type);
  } else {
    OnInactiveClick.Invoke();
  }
}

// With MaxLevel 10 the last level is 9. Without data the answer is false.
bool UpgradeButton::IsAtLastLevel() const { return data && currentLevel >= data->MaxLevel() - 1; }

const LevelVisualData* UpgradeButton::VisualAt(std::int32_t level) const {
  if (!data || !data->visual) return nullptr;
  return (*data->visual)[level];
}

std::string UpgradeButton::Translated(const std::string& term) {
  std::string text;
  if (Localization::Instance().TryGetTranslation(term, text)) return text;
  // An unknown term is returned as it is, so the data may hold plain text or a format string
  // instead of a term.
  return term;
}

std::string UpgradeButton::DescriptionText(const LevelVisualData& visual, const FormatArg& value) {
  // The line-break mark has to be replaced before formatting, because FormatComposite reads braces
  // as placeholders.
  const std::string format =
      StringExtension::ReplaceAll(Translated(visual.descriptionFormat), "{nl}", "\n");
  return FormatComposite(format, {value});
}

// The level, its cost and the upgrade data are not among these fields; InitData and
// SetCurrentLevel supply them at run time.
TUFT_FIELDS(UpgradeButton, Component) {
  fields.Field("buttons", &UpgradeButton::buttons);
  fields.Field("costText", &UpgradeButton::costText);
  fields.Field("levelText", &UpgradeButton::levelText);
  fields.Field("title", &UpgradeButton::title);
  fields.Field("description", &UpgradeButton::description);
  fields.Field("leveling", &UpgradeButton::leveling);
  fields.Field("maxLevel", &UpgradeButton::maxLevel);
  fields.Field("upgradeImage", &UpgradeButton::upgradeImage);
  fields.Enum("type", &UpgradeButton::type, UpgradeTypeNames());
  fields.Field("useSprites", &UpgradeButton::useSprites);
  fields.Field("deactiveColor", &UpgradeButton::deactiveColor);
  fields.Field("activeColor", &UpgradeButton::activeColor);
  fields.Field("canBeMax", &UpgradeButton::canBeMax);
  fields.Field("notUpgradeButton", &UpgradeButton::notUpgradeButton);
}

}  // namespace tuft
