/*
 * Turns earned money into level progress and pays a reward for each level collected. Init loads
 * the level and then the progress; AddValue feeds SetCurrentValue, which caps the sum, draws the
 * bar and lights the button when the curve's output is exactly 1. The click fills the choice
 * window, and the choice made there runs Collect, which moves to the next level and raises LevelUp
 * with the amount. currentField picks the table, so it has to be set before the level is;
 * buttonActive and maxLevel make AddValue drop what comes in.
 */
#include "game/LevelController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundsController.h"
#include "boosters/RewardCaption.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Animator.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ValueStoreUtils.h"
#include "ui/AbbrevationUtility.h"
#include "utilities/StringExtension.h"

namespace tuft {

namespace {

// An empty term and a missing translation both give an empty string, which ReachedText relies on
// to leave the window's own text in place.
std::string TranslationOrEmpty(const std::string& term) {
  std::string text;
  if (!term.empty() && Localization::Instance().TryGetTranslation(term, text)) return text;
  return {};
}

void PlaySound(SoundType type) {
  if (SoundsController* sounds = SoundsController::Instance()) sounds->Play(type);
}

// The table is a function-local static, so the reference LevelData hands out stays valid after the
// call.
const LevelTable& EmptyTable() {
  static const LevelTable empty;
  return empty;
}

}  // namespace

// The list is kept by hand: a new setting has to be added here, or a clone silently gets its
// default. The members left out start from their initialisers, so currentLevel is -1 and the clone
// reads the store itself. Copying subscribedWindow and the tokens would let a dying clone remove
// the original's handlers.
LevelController::LevelController(const LevelController& other)
    : Component(other),
      settingsData(other.settingsData),
      label(other.label),
      levelLocTerm(other.levelLocTerm),
      labelFormat(other.labelFormat),
      maxLevelLocTerm(other.maxLevelLocTerm),
      maxLevelText(other.maxLevelText),
      useMaskFilled(other.useMaskFilled),
      progressBar(other.progressBar),
      mask(other.mask),
      levelUpButton(other.levelUpButton),
      levelButtonText(other.levelButtonText),
      levelUpButtonAnimator(other.levelUpButtonAnimator),
      window(other.window),
      rewardedMultiplier(other.rewardedMultiplier),
      showProgressText(other.showProgressText),
      progressText(other.progressText),
      showProgressTextInPercent(other.showProgressTextInPercent),
      collectLocTerm(other.collectLocTerm),
      simpleTextButtonFormat(other.simpleTextButtonFormat),
      rewardetButtonTextFormat(other.rewardetButtonTextFormat),
      activeColorTextButton(other.activeColorTextButton),
      inactiveColorTextButton(other.inactiveColorTextButton),
      levelProgresCurve(other.levelProgresCurve),
      InstantLevelUp(other.InstantLevelUp),
      windowLabelLocTerm(other.windowLabelLocTerm),
      windowTextLocTerm(other.windowTextLocTerm),
      windowLastTextLocTerm(other.windowLastTextLocTerm) {}

// The window's handlers capture a bare this, so they must be gone before the object is. After
// OnDestroy this second call finds subscribedWindow empty and does nothing.
LevelController::~LevelController() { Unsubscribe(); }

void LevelController::Awake() {
  SetLevelUpButtonState(false);
  if (Button* button = levelUpButton.Get()) {
    button->onClick.Add(this, &LevelController::OnLevelUpClick);
  }
  if (SimpleAndRewardWindow* choice = window.Get()) {
    simpleToken = choice->SimpleClicked.Add([this] { OnSimpleButton(); });
    rewardToken = choice->RewardClicked.Add([this](float id) { OnRewardButton(id); });
    // The public window link can be changed later; this remembers the window the two tokens belong
    // to, so that Unsubscribe removes them from the right one.
    subscribedWindow = choice;
  }
  if (!showProgressText) {
    if (Text* caption = progressText.Get()) caption->gameObject().SetActive(false);
  }
}

void LevelController::OnDestroy() { Unsubscribe(); }

void LevelController::Unsubscribe() {
  if (SimpleAndRewardWindow* choice = subscribedWindow.Get()) {
    choice->SimpleClicked.Remove(simpleToken);
    choice->RewardClicked.Remove(rewardToken);
  }
  subscribedWindow.Reset();
}

// The order matters: the stage selects the table, the table bounds the level, and SetCurrentLevel
// sets the threshold and zeroes the progress. The saved progress can only go in after that, or it
// would be capped by the wrong threshold and then wiped.
void LevelController::Init(int stage) {
  currentField = stage;
  if (settingsData.empty()) {
    Log::Error("[LevelController - Init] No level tables are set: the global level stays done.");
  }
  int stored = CurrentLevel();
  // Past the table is the same as done; a larger number would only hide that from the store.
  const int levels = LevelData().LevelCount();
  // With ten levels, 0 to 9 are playable and 10 means done, so a stored 12 becomes 10. Without any
  // table the stored level is left alone, as clamping it to the empty table would overwrite the
  // player's level.
  if (!settingsData.empty() && stored > levels) {
    Log::Warning("[LevelController - Init] Level " + std::to_string(stored) + " under " +
                 kGlobalLevelKey + " is past the " + std::to_string(levels) +
                 " levels of the stage; the stage counts as done.");
    stored = levels;
  }
  SetCurrentLevel(stored);
  double progress = ValueStoreUtils::GetDouble(kGlobalLevelValueKey, 0);
  // A stored NaN passes this test, but SetCurrentValue refuses it and the progress stays at 0.
  if (progress < 0) {
    Log::Error("[LevelController - Init] Progress " + PlayerPrefs::GetString(kGlobalLevelValueKey) +
               " under " + kGlobalLevelValueKey + " is below 0; the level starts at 0.");
    progress = 0;
  }
  SetCurrentValue(progress);
}

void LevelController::RestartLevel(int stage) {
  currentField = stage;
  SetCurrentLevel(0);
}

void LevelController::AddValue(double amount) {
  if (buttonActive || maxLevel) return;
  SetCurrentValue(currentValue + amount);
}

int LevelController::CurrentLevel() {
  // -1 means not read yet; afterwards the member answers and the store is only written.
  if (currentLevel != -1) return currentLevel;
  if (!PlayerPrefs::HasKey(kGlobalLevelKey)) {
    SetCurrentLevel(0);
    return 0;
  }
  currentLevel = PlayerPrefs::GetInt(kGlobalLevelKey, 0);
  if (currentLevel < 0) {
    // A negative level would count as done for good, and no new field could be reached.
    Log::Error("[LevelController - CurrentLevel] Level " + std::to_string(currentLevel) +
               " under " + kGlobalLevelKey + " is below 0; level 0 is used.");
    currentLevel = 0;
    // Only the number is repaired here. The threshold and the label follow when SetCurrentLevel
    // runs, which Init does right after this call.
    PlayerPrefs::SetInt(kGlobalLevelKey, 0);
  }
  return currentLevel;
}

// Saves the level before checking it against the table, so the number just past the last level is
// stored too and the stage is still done after a restart of the app.
void LevelController::SetCurrentLevel(int level) {
  currentLevel = level;
  PlayerPrefs::SetInt(kGlobalLevelKey, level);
  const LevelTable& table = LevelData();
  if (level >= 0 && level < table.LevelCount()) {
    maxLevel = false;
    SetCurrentValue(0);
    currentMaxValue = table.cost[static_cast<std::size_t>(level)];
    RefreshLabel(level);
  } else {
    maxLevel = true;
    std::string text;
    if (maxLevelLocTerm.empty() ||
        !Localization::Instance().TryGetTranslation(maxLevelLocTerm, text)) {
      text = maxLevelText;
    }
    if (Text* caption = label.Get()) caption->SetText(text);
  }
}

void LevelController::RefreshLabel(int level) {
  Text* caption = label.Get();
  if (!caption) return;
  caption->SetText(RewardCaption::Build(labelFormat, TranslationOrEmpty(levelLocTerm), level + 1));
}

// The one way progress changes. With a threshold of 200 and 150 earned, adding 80 gives min(230,
// 200) = 200: the fraction is 1, the button lights, and the surplus 30 is not carried into the
// next level.
void LevelController::SetCurrentValue(double value) {
  // The reset to 0 in SetCurrentLevel passes through here as well, so the window must no longer
  // report itself as shown when its choice is handled, or the old progress stays.
  if (SimpleAndRewardWindow* choice = window.Get(); choice && choice->IsShow()) return;
  // A NaN would stick (every sum with it is NaN) and be written back at the next pause.
  if (!std::isfinite(value)) return;
  currentValue = std::min(value, currentMaxValue);
  if (InstantLevelUp) currentValue = currentMaxValue;
  float fraction = 0;
  if (maxLevel) {
    fraction = 1;
  } else if (currentMaxValue > 0) {
    // A threshold of 0 never gets here, which avoids dividing by zero; the fraction then stays 0.
    fraction = static_cast<float>(currentValue / currentMaxValue);
  }
  const float shown = levelProgresCurve.Evaluate(fraction);
  ShowProgress(shown);
  // The comparison is exact, so the curve has to return precisely 1 at its end. Testing
  // buttonActive makes the sound and the event happen once per completion, and lighting the button
  // first lets a LevelCompleted handler collect at once through QuietActivateNormal.
  if (shown == 1.0f && !maxLevel && !buttonActive) {
    SetLevelUpButtonState(true);
    PlaySound(SoundType::LvlUpActivate);
    LevelCompleted.Invoke(this);
  }
}

void LevelController::ShowProgress(float shown) {
  if (useMaskFilled) {
    if (Image* image = mask.Get()) image->SetFillAmount(shown);
  } else if (Transform* bar = progressBar.Get()) {
    Vector3 scale = bar->LocalScale();
    scale.x = shown;
    bar->SetLocalScale(scale);
  }
  if (!showProgressText) return;
  Text* caption = progressText.Get();
  if (!caption) return;
  if (showProgressTextInPercent) {
    // The cast cuts the fraction off, so 0.996 shows 99/100 and 100 appears only for a full bar.
    // This text follows the curve's output, while the other branch shows the plain amounts.
    caption->SetText(StringExtension::FormatWith("{0}/{1}", static_cast<int>(shown * 100), 100));
  } else {
    caption->SetText(AbbrevationUtility::AbbreviateNumber(currentValue, true) + "/" +
                     AbbrevationUtility::AbbreviateNumber(currentMaxValue, true));
  }
}

const LevelTable& LevelController::LevelData() const {
  if (settingsData.empty()) return EmptyTable();
  const std::size_t last = settingsData.size() - 1;
  // With three tables, stage 5 uses index 2 and stage -1 uses index 0. Raising to 0 comes before
  // the cast because a negative int would turn into a huge size and select the last table.
  return settingsData[std::min(static_cast<std::size_t>(std::max(currentField, 0)), last)];
}

double LevelController::CurrentReward() {
  const LevelTable& table = LevelData();
  const int level = CurrentLevel();
  // The rewards are a separate list from the costs, so it is checked by its own length; a level
  // without an entry pays 0.
  if (level < 0 || level >= static_cast<int>(table.values.size())) return 0;
  return table.values[static_cast<std::size_t>(level)];
}

void LevelController::SetLevelUpButtonState(bool active) {
  buttonActive = active;
  if (Button* button = levelUpButton.Get()) button->SetInteractable(active);
  if (Text* caption = levelButtonText.Get()) {
    caption->SetColor(active ? activeColorTextButton : inactiveColorTextButton);
  }
  // The name has to match the bool parameter created in LevelUpButtonAnimation.
  if (Animator* animator = levelUpButtonAnimator.Get()) animator->SetBool("Active", active);
}

// Only shows the amounts: a reward of 500 with a multiplier of 3 is offered as 500 or 1500. The
// payment is worked out again when a choice arrives, and agrees because the level does not move
// until Collect.
void LevelController::OnLevelUpClick() {
  const double reward = CurrentReward();
  PlaySound(SoundType::LvlUp);
  Haptics::MediumImpact();
  if (SimpleAndRewardWindow* choice = window.Get()) {
    const std::string word = TranslationOrEmpty(collectLocTerm);
    choice->Show(ReachedText(),
                 RewardCaption::ReplaceTerm(TranslationOrEmpty(windowLabelLocTerm), ""),
                 RewardCaption::Build(simpleTextButtonFormat, word,
                                      AbbrevationUtility::AbbreviateNumber(reward, true)),
                 RewardCaption::Build(rewardetButtonTextFormat, word,
                                      AbbrevationUtility::AbbreviateNumber(
                                          reward * static_cast<double>(rewardedMultiplier), true)));
  } else {
    Log::Error("[LevelController - OnLevelUpClick] No reward window is linked.");
  }
  SetLevelUpButtonState(false);
}

// With ten levels, collecting level 3 leads to 4, which the text calls 5; collecting level 9 leads
// to 10, which is past the table and takes the closing text.
std::string LevelController::ReachedText() {
  // The level the collection leads to, 0-based; past the table the stage is done.
  const int reached = CurrentLevel() + 1;
  if (reached >= LevelData().LevelCount()) {
    return RewardCaption::ReplaceTerm(TranslationOrEmpty(windowLastTextLocTerm), "");
  }
  const std::string format = TranslationOrEmpty(windowTextLocTerm);
  return format.empty() ? std::string() : RewardCaption::Build(format, "", reached + 1);
}

// The level moves before the event, so LevelUp handlers already see the new level and its
// threshold. The reward comes in as an argument because CurrentReward would by now answer for the
// next level.
void LevelController::Collect(double reward) {
  SetCurrentLevel(CurrentLevel() + 1);
  LevelUp.Invoke(reward);
}

void LevelController::OnSimpleButton() {
  Collect(CurrentReward());
  Log::Info("OnSimpleButton level controller");
  PlaySound(SoundType::WindowButtonClick);
}

void LevelController::OnRewardButton(float /*adId*/) {
  Collect(CurrentReward() * static_cast<double>(rewardedMultiplier));
  Log::Info("OnRewardButton level controller");
  PlaySound(SoundType::WindowButtonClick);
}

void LevelController::QuietActivateNormal() {
  // Does what the click would have done; while the button counts as lit, AddValue would drop all
  // progress of the new level.
  SetLevelUpButtonState(false);
  OnSimpleButton();
}

void LevelController::OnApplicationPause(bool paused) {
  // A mobile system may end a paused app without a quit notice, so waiting for OnApplicationQuit
  // alone could lose the progress.
  if (paused) ValueStoreUtils::SetDouble(kGlobalLevelValueKey, currentValue);
}

void LevelController::OnApplicationQuit() {
  ValueStoreUtils::SetDouble(kGlobalLevelValueKey, currentValue);
}

TUFT_FIELDS(LevelController, Component) {
  fields.Field("label", &LevelController::label);
  fields.Field("levelLocTerm", &LevelController::levelLocTerm);
  fields.Field("labelFormat", &LevelController::labelFormat);
  fields.Field("maxLevelLocTerm", &LevelController::maxLevelLocTerm);
  fields.Field("maxLevelText", &LevelController::maxLevelText);
  fields.Field("useMaskFilled", &LevelController::useMaskFilled);
  fields.Field("progressBar", &LevelController::progressBar);
  fields.Field("mask", &LevelController::mask);
  fields.Field("levelUpButton", &LevelController::levelUpButton);
  fields.Field("levelButtonText", &LevelController::levelButtonText);
  fields.Field("levelUpButtonAnimator", &LevelController::levelUpButtonAnimator);
  fields.Field("window", &LevelController::window);
  // The same lower bound as in LevelSettings::Apply; a negative multiplier would make LevelUp
  // carry a negative reward.
  fields.Field("rewardedMultiplier", &LevelController::rewardedMultiplier).Min(0);
  fields.Field("showProgressText", &LevelController::showProgressText);
  fields.Field("progressText", &LevelController::progressText);
  fields.Field("showProgressTextInPercent", &LevelController::showProgressTextInPercent);
  fields.Field("collectLocTerm", &LevelController::collectLocTerm);
  fields.Field("simpleTextButtonFormat", &LevelController::simpleTextButtonFormat);
  fields.Field("rewardetButtonTextFormat", &LevelController::rewardetButtonTextFormat);
  fields.Field("inactiveColorTextButton", &LevelController::inactiveColorTextButton);
}

}  // namespace tuft
