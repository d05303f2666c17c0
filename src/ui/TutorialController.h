#pragma once
// The first-run hint over the field. It stays until the player has tapped countTupForPassing
// times or held a finger down for minTimeFingerPressedForPassing seconds of game time; then
// "PlayerPassedTutorial" = 1 is stored and flushed and the hint hides for good (the offline
// income is offered only to a player who has passed it).
//
// Hooks: Awake finds the animator below the hint when none is linked; Start hides the hint of a
// player who has passed, else shows the whole hint tree and plays the state "Idle"; Update counts
// taps and the hold.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class Animator;

class TutorialController : public Component {
  TUFT_COMPONENT(TutorialController)
 public:
  static constexpr const char* kPlayerPassedTutorialKey = "PlayerPassedTutorial";
  static constexpr const char* kIdleState = "Idle";

  TutorialController() { UseFrameHooks(kUpdate); }

  Ref<Animator> animator;  // found at creation when not set
  float minTimeFingerPressedForPassing = 1;  // seconds
  std::int32_t countTupForPassing = 2;
  // Run-time counters.
  float fingerOnScreenTimeCounter = 0;  // seconds the current touch has lasted
  std::int32_t countClick = 0;

  // The store holds "PlayerPassedTutorial" = 1.
  static bool PlayerPassedTutorial();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void PassTutorial();
};

}  // namespace tuft
