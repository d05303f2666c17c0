#pragma once
// The timed rain booster: faster regrowth for a while. Its button slides in from time to time and
// a fill bar runs down its show time; a tap opens the choice window, whose plain choice starts
// the booster at once and whose advertised choice starts it with a better reward (a higher
// multiplier with useMultiplier, else a longer time). While active, rain falls, the rain sound
// loops, a countdown replaces the idle icon and busterChanged carries the multiplier (the game
// controller sends it to the field's regrowth speed). The start time is kept in the store, so an
// active booster survives a restart and runs on the wall clock while the app is closed; time the
// game stood still for another feature's advertisement is given back.
//
// Hooks: Start subscribes to the facade, the button and the window, then restores a saved start;
// Update runs the current state; OnDestroy leaves every event it joined.
// Saved keys: saveKey ("GrowBuster"), the start in the culture's general date-time text, flushed
// at every write and deleted at the end; beside it saveKey + "Duration" and + "Multiplier" (the
// grant, integers), so that a restored booster runs on with its own time and speed.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"

namespace tuft {

class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class SimpleAndRewardWindow;
class Text;

class GrowBuster : public Component {
  TUFT_COMPONENT(GrowBuster)
 public:
  enum class StateType : std::int32_t { Hide = 0, Show = 1, Active = 2, Deactive = 3 };

  static constexpr const char* kDefaultSaveKey = "GrowBuster";
  // Beside the start: the granted duration in milliseconds and multiplier in thousandths.
  static constexpr const char* kDurationSuffix = "Duration";
  static constexpr const char* kMultiplierSuffix = "Multiplier";

  GrowBuster() { UseFrameHooks(kUpdate); }
  GrowBuster(const GrowBuster& other);

  // The multiplier to apply to the blades' regrowth speed.
  Event<float> busterChanged;
  // Raised on every state change, after the state is stored and before its entry effects.
  Event<GrowBuster&, StateType> stateChanged;

  // ---- Designer data, set before the component starts.
  Ref<RectTransform> rect;        // the button's frame; its anchored x is xHide or xShow
  Ref<Button> button;
  Ref<Image> viewProgressMask;    // fill 0..1: how much of the show time has passed
  float minDelay = 120;           // seconds of game time before the button shows, at least
  float maxDelay = 240;           // ... and at most
  float showTime = 20;            // seconds of game time the button stays shown
  bool useMultiplier = false;     // the advertisement buys a higher multiplier, else a longer time
  float defaultMultiplier = 1.0f;
  float normalMultiplier = 2.0f;
  float rewardMultiplier = 3.0f;
  float normalTimeAction = 60;    // seconds of wall-clock time of the plain choice
  float rewardTimeAction = 120;   // seconds of the advertised choice without useMultiplier
  std::string saveKey = kDefaultSaveKey;
  Ref<Text> text;                 // the countdown
  Ref<GameObject> icon, timer;    // the idle icon and the countdown, shown alternately
  float xHide = 0, xShow = 0;     // anchored x of the button, UI units
  Ref<ParticleSystem> rain;
  Ref<SimpleAndRewardWindow> window;

  // A start time is held, or the store holds saveKey (even one that does not parse).
  bool IsActive() const;
  StateType State() const { return state; }
  // Stores the state, raises stateChanged, then runs the state's entry effects.
  void SetState(StateType value);
  // Starts the plain booster without window, sound or advertisement (the balancing bot's way).
  void QuietActivateNormal();

  // ---- Handlers, public so that the scene and tests drive them as the events do.
  void OnButtonClick();
  void OnWindowSimpleButton();
  void OnWindowRewardButton(float id);
  // The game stood still for `span`: moves the start unless this booster's own advertisement
  // caused the stop.
  void OnGameTimeChanged(TimeSpan span, float id);

  // ---- Run-time state, read-only.
  bool HasStartTime() const { return startTime.Ticks() != 0; }
  const DateTime& StartTime() const { return startTime; }
  bool IsCurrentlyShowingWindow() const { return isCurrentlyShowingWindow; }
  float CurrentTimeAction() const { return currentTimeAction; }
  float NextShowDelay() const { return nextShowDelay; }
  float ActivateID() const { return activateID; }
  // The multiplier last sent through busterChanged (defaultMultiplier before any).
  float CurrentMultiplier() const { return currentMultiplier_; }
  // Seconds of the activation left, 0 when not active.
  double RemainingSeconds() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void EnterState();
  void UpdateShow();
  void UpdateActive();
  void SaveStartTime() const;
  void SaveGrant() const;
  void RestoreGrant();
  void SetButtonX(float x) const;
  void SetCountdownShown(bool shown) const;
  void RaiseMultiplier(float multiplier);
  // The share of the activation used up, 0..1, on the wall clock and the current time scale.
  float UsedFraction() const;

  bool isCurrentlyShowingWindow = false;
  DateTime startTime;  // ticks 0: unset
  float lastShowTime = 0;
  float starShowTime = 0;
  float nextShowDelay = 0;
  float currentTimeAction = 0;
  float activateID = 0;
  StateType state = StateType::Hide;
  float currentMultiplier_ = 1.0f;
  bool subscribed_ = false;
};

const char* GrowBusterStateName(GrowBuster::StateType state);

}  // namespace tuft
