#pragma once
// One upgrade's button in the upgrade panel: shows the title, description, level and price of
// the current level from the upgrade's visual data, greys itself out while the upgrade cannot be
// bought, and reports clicks. Money-priced buttons follow the balance (UpdateGold), level-priced
// ones the global level (LevelUp); a click while enabled disables the button until the next
// update, so a double click buys once.
//
// The look of the enabled state is a tint (or a sprite) on the image of every clickable part;
// the clickable parts' own buttons stay interactable, so a click on a greyed button still
// arrives and is reported as an inactive click.
//
// Hooks: Awake is the creation step (priority reset, click listeners on every clickable part);
// it runs when the button is instantiated under a live, active parent. Derived buttons extend it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/text/FormatArg.h"
#include "model/UpgradeData.h"
#include "model/UpgradeType.h"

namespace tuft {

class Button;
class GameObject;
class Image;
class Sprite;
class Text;
struct LevelVisualData;

class UpgradeButton : public Component {
  TUFT_COMPONENT(UpgradeButton)
 public:
  UpgradeButton() { UseFrameHooks(0); }

  // A click while enabled, with the button's type.
  Event<UpgradeType> OnUpdateClick;
  // A click while disabled.
  Event<> OnInactiveClick;
  // After every level shown; the panel's visibility rules listen here.
  Event<UpgradeButton&> LevelChanged;

  // ---- Designer links and settings (of the template; the clone's links are remapped).
  std::vector<Ref<Button>> buttons;  // every clickable part
  Ref<Text> costText, levelText, title, description;
  Ref<GameObject> leveling;  // may be none: shown while the upgrade can still rise
  Ref<GameObject> maxLevel;  // may be none: shown at the last level
  Ref<Image> upgradeImage;
  UpgradeType type = UpgradeType::SpeedGrow;  // set by the panel
  bool useSprites = false;
  Color deactiveColor{0.55f, 0.55f, 0.55f, 1};
  Color activeColor = Color::White();
  std::shared_ptr<Sprite> deactiveSprite, activeSprite;
  bool canBeMax = true;           // a level-priced button is disabled at the last level
  bool notUpgradeButton = false;  // ignores levels and prices

  // ---- Properties.
  std::int32_t CurrentLevel() const { return currentLevel; }
  // Shows level n from the visual data and raises LevelChanged; a missing visual entry logs and
  // leaves the button as it was.
  void SetCurrentLevel(std::int32_t n);
  bool Interactable() const { return interactable; }
  std::int32_t ViewPriority() const { return viewPriority; }
  void SetViewPriority(std::int32_t priority) { viewPriority = priority; }
  const std::shared_ptr<tuft::UpgradeData>& UpgradeData() const { return data; }
  // The picture, with the image resized to the picture's own size.
  void SetUpgradeSprite(std::shared_ptr<Sprite> sprite);
  // The price of the next level: money, or the displayed global level required.
  double CurrentCost() const { return currentCost; }

  void Awake() override;

  virtual void SetCurrentLevelSprite() {}
  virtual void InitData(const std::shared_ptr<tuft::UpgradeData>& upgradeData);
  virtual void UpdateGold(double gold);
  virtual void LevelUp(std::int32_t level);
  // The handler of every clickable part.
  virtual void OnClick();

 protected:
  // Applies the enabled or disabled look when the state changes or was never applied.
  void SetInteractable(bool value);
  // The visual entry of a level, or null.
  const LevelVisualData* VisualAt(std::int32_t level) const;
  // A localisation term's text, or the term itself.
  static std::string Translated(const std::string& term);
  // The translated description format with its line breaks, formatted with one value.
  static std::string DescriptionText(const LevelVisualData& visual, const FormatArg& value);
  bool IsAtLastLevel() const;

  std::shared_ptr<tuft::UpgradeData> data;
  std::int32_t currentLevel = -1;
  double currentCost = 0;
  bool interactable = false;
  bool firstUpdate = false;

 private:
  void ShowTexts(const LevelVisualData& visual, std::int32_t n);
  void ShowLevelState(const LevelVisualData& visual);
  static void SetShown(const Ref<GameObject>& object, bool shown);

  std::int32_t viewPriority = -1;
};

}  // namespace tuft
