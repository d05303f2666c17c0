#pragma once
// The global level: a bar that fills with the money earned; a full bar lights the level-up
// button, whose press offers the level's reward in the choice window (plain, or multiplied after
// an advertisement); collecting it starts the next level. Every stage has its own table (stages
// past the last table reuse it); a restart starts the new stage's table at level 0.
//
// Stored: "GlobalLevel" on every change of the level, "GlobalLevelValue" (the progress) when the
// app is paused and at quit. Awake unlights the button and connects the button and the window.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/LevelTable.h"

namespace tuft {

class Animator;
class Button;
class Image;
class SimpleAndRewardWindow;
class Text;
class Transform;

class LevelController : public Component {
  TUFT_COMPONENT(LevelController)
 public:
  static constexpr const char* kGlobalLevelKey = "GlobalLevel";
  static constexpr const char* kGlobalLevelValueKey = "GlobalLevelValue";

  LevelController() { UseFrameHooks(0); }
  // Settings and links are copied; the clone has its own progress, not yet read, and no handlers.
  LevelController(const LevelController& other);
  ~LevelController() override;

  Event<double> LevelUp;                   // the reward paid
  Event<LevelController*> LevelCompleted;  // the current level's threshold was reached

  std::vector<LevelTable> settingsData;  // one per stage
  Ref<Text> label;
  std::string levelLocTerm;
  std::string labelFormat = "{term} {0}";
  std::string maxLevelLocTerm;
  std::string maxLevelText = "Max Level";
  bool useMaskFilled = false;
  Ref<Transform> progressBar;
  Ref<Image> mask;
  Ref<Button> levelUpButton;
  Ref<Text> levelButtonText;
  Ref<Animator> levelUpButtonAnimator;
  Ref<SimpleAndRewardWindow> window;
  float rewardedMultiplier = 1.0f;
  bool showProgressText = false;
  Ref<Text> progressText;
  bool showProgressTextInPercent = false;
  std::string collectLocTerm;
  std::string simpleTextButtonFormat;
  std::string rewardetButtonTextFormat;
  Color activeColorTextButton = Color::White();
  Color inactiveColorTextButton{0.6f, 0.6f, 0.6f, 1};
  AnimationCurve levelProgresCurve = AnimationCurve::Linear(0, 0, 1, 1);
  bool InstantLevelUp = false;
  // The reward window's title and body at a level-up, as localisation terms ("{nl}" is a line
  // break); {0} of the body is the level reached as the player counts it (from 1), and the last
  // one takes the body for completing the stage's table. A term without a translation leaves
  // the window's own text.
  std::string windowLabelLocTerm = "level_up_window_title";
  std::string windowTextLocTerm = "level_up_window_description";
  std::string windowLastTextLocTerm = "level_up_window_last_description";

  // Stored progress below 0 and a stored level past the stage's table are read in range.
  void Init(int stage);
  void RestartLevel(int stage);
  // Counts only while the button is unlit and the table is not done.
  void AddValue(double amount);

  // The level; read from the store on first use (0, written, when absent or below 0).
  int CurrentLevel();
  void SetCurrentLevel(int level);
  double CurrentValue() const { return currentValue; }
  // Ignored while the reward window is shown and for a value that is not finite; capped at the
  // threshold.
  void SetCurrentValue(double value);
  // The table of the current stage; an empty table when there is none.
  const LevelTable& LevelData() const;
  // Unlights the button and collects the plain reward without the window (debug).
  void QuietActivateNormal();

  double CurrentMaxValue() const { return currentMaxValue; }
  bool MaxLevel() const { return maxLevel; }
  int CurrentField() const { return currentField; }
  bool IsLevelUpButtonActive() const { return buttonActive; }

  void OnLevelUpClick();
  void OnSimpleButton();
  void OnRewardButton(float adId);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void SetLevelUpButtonState(bool active);
  void RefreshLabel(int level);
  void ShowProgress(float shown);
  double CurrentReward();
  // The window's body for the level about to be reached; empty without a translation.
  std::string ReachedText();
  void Collect(double reward);
  void Unsubscribe();

  double currentValue = 0;
  int currentLevel = -1;
  double currentMaxValue = 0;
  bool maxLevel = false;
  int currentField = 0;
  bool buttonActive = false;
  Ref<SimpleAndRewardWindow> subscribedWindow;
  EventToken simpleToken = 0, rewardToken = 0;
};

}  // namespace tuft
