#pragma once
// The timed income multiplier. Its button is offered while a rewarded advertisement is ready;
// watching one starts the booster, which multiplies the income of every cut blade by
// busterMultiplier for busterTime seconds of wall-clock time, while a countdown replaces the idle
// face. The start time is kept in the store (culture's general date-time text, flushed at every
// write), so the booster survives a restart and runs on while the app is closed; time the game
// stood still for another feature's advertisement is given back.
//
// Hooks: Awake subscribes to the facade's events and the button and restores a saved start;
// Update follows the advertisement's availability and runs the countdown; OnDestroy leaves the
// facade's events. Saved key: saveKey ("IncomeBuster").
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"

namespace tuft {

class Animator;
class Button;
class GameObject;
class Text;

class IncomeBusterButton : public Component {
  TUFT_COMPONENT(IncomeBusterButton)
 public:
  enum class StateType : std::int32_t { Show = 0, Timer = 1, Hide = 2 };

  static constexpr const char* kDefaultSaveKey = "IncomeBuster";
  static constexpr const char* kShowParameter = "Show";

  IncomeBusterButton() { UseFrameHooks(kUpdate); }
  IncomeBusterButton(const IncomeBusterButton& other);

  // ---- Designer data, set before the component wakes.
  Ref<Button> button;
  Ref<Text> timer;               // the countdown
  Ref<GameObject> disableParent;  // idle face, shown while the booster is not active
  Ref<GameObject> enableParent;   // active face with the countdown
  float busterTime = 300;         // seconds of wall-clock time
  float busterMultiplier = 2.0f;
  std::string saveKey = kDefaultSaveKey;
  Ref<Animator> animator;  // receives the bool "Show"; may be none

  // A start time is held, or the store holds saveKey (even one that does not parse).
  bool IsActive() const;
  // busterMultiplier while active, else 1.
  double Multiplier() const;
  StateType State() const { return state; }
  // Sets the animator's "Show": true for Show and Timer, false for Hide.
  void SetState(StateType value);

  // ---- Run-time state, read-only.
  bool HasStartTime() const { return startTime.Ticks() != 0; }
  const DateTime& StartTime() const { return startTime; }
  float ActivateID() const { return activateID; }

  void OnButtonClick();
  // The rewarded advertisement closed: the booster starts whatever the flag says.
  void OnVideoRewarded(bool rewarded, float id);
  // Starts the booster now.
  void Active();
  // The game stood still for `span`; moves the start unless this booster's own advertisement
  // caused the stop.
  void OnGameTimeChanged(TimeSpan span, float id);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnRewardedLoaded();
  void UpdateTimer();
  void End();
  void SaveStartTime() const;
  void ShowFaces(bool active) const;
  void LeaveRewardedClosed();

  DateTime startTime;  // ticks 0: unset
  float activateID = 0;
  StateType state = StateType::Show;
  bool subscribed_ = false;
  bool waitingForVideo_ = false;
};

// "mm\:ss" of a span: minutes and seconds, two digits each, hours not shown, seconds truncated.
std::string MinutesSecondsText(TimeSpan span);

}  // namespace tuft
