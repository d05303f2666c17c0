/*
 * Lets the player pass the hint in two ways that Update checks side by side: a count of presses,
 * which this code never sets back, and a hold time, which a release clears.
 */
#include "ui/TutorialController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"

namespace tuft {
namespace {

void ShowTree(GameObject& object) {
  // Children that were switched off one by one are turned on too; activating the root alone would
  // leave them hidden.
  object.SetActive(true);
  for (const auto& child : object.Children()) ShowTree(*child);
}

}  // namespace

bool TutorialController::PlayerPassedTutorial() {
  return PlayerPrefs::GetInt(kPlayerPassedTutorialKey, 0) == 1;
}

void TutorialController::Awake() {
  if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
}

void TutorialController::Start() {
  if (PlayerPassedTutorial()) {
    gameObject().SetActive(false);
    return;
  }
  ShowTree(gameObject());
  if (Animator* a = animator.Get()) a->Play(kIdleState);
}

void TutorialController::Update() {
  if (Input::PointerDown()) {
    ++countClick;
    if (countClick >= countTupForPassing) {
      PassTutorial();
      // Without this return the hold check could pass the tutorial a second time in the same
      // frame.
      return;
    }
  }
  if (Input::PointerHeld()) {
    fingerOnScreenTimeCounter += Time::DeltaTime();
    if (fingerOnScreenTimeCounter >= minTimeFingerPressedForPassing) PassTutorial();
  } else if (Input::PointerUp()) {
    fingerOnScreenTimeCounter = 0;
  }
}

void TutorialController::PassTutorial() {
  PlayerPrefs::SetInt(kPlayerPassedTutorialKey, 1);
  // Flushed at once, so that the hint does not come back if the game is closed abruptly.
  PlayerPrefs::Save();
  gameObject().SetActive(false);
}

TUFT_FIELDS(TutorialController, Component) {
  fields.Field("animator", &TutorialController::animator);
  fields.Field("minTimeFingerPressedForPassing", &TutorialController::minTimeFingerPressedForPassing).Unit("seconds").Min(0);
  fields.Field("countTupForPassing", &TutorialController::countTupForPassing).Min(0);
}

}  // namespace tuft
