/*
 * Runs the flash as a coroutine that rewrites the target's colour once a frame. Awake and
 * MakeFlash both go through FindTarget, so a target missing at creation is looked for again at the
 * next flash. CurrentColor and SetColor hide which kind of target is in use, and the camera wins
 * when both are set.
 */
#include "utilities/BgFlashMaker.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Tasks.h"
#include "engine/time/Time.h"

namespace tuft {

void BgFlashMaker::Awake() { FindTarget(); }

bool BgFlashMaker::FindTarget() {
  if (!targetCamera && !spriteRenderer) {
    if (auto* camera = GetComponent<Camera>()) {
      targetCamera = camera;
    } else if (auto* sprite = GetComponent<SpriteRenderer>()) {
      spriteRenderer = sprite;
    } else {
      targetCamera = Camera::Main();
    }
  }
  if (!targetCamera && !spriteRenderer) return false;
  // Captured once only: MakeFlash comes through here while an earlier flash may still be running,
  // and a half-faded colour must not become the resting one.
  if (!haveStartingColor_) {
    startingColor_ = CurrentColor();
    haveStartingColor_ = true;
  }
  return true;
}

Color BgFlashMaker::CurrentColor() const {
  if (Camera* camera = targetCamera.Get()) return camera->BackgroundColor();
  if (SpriteRenderer* sprite = spriteRenderer.Get()) return sprite->Color();
  return startingColor_;
}

void BgFlashMaker::SetColor(Color color) {
  if (Camera* camera = targetCamera.Get()) {
    camera->SetBackgroundColor(color);
  } else if (SpriteRenderer* sprite = spriteRenderer.Get()) {
    sprite->SetColor(color);
  }
}

void BgFlashMaker::MakeFlash(float multiplier) {
  if (!FindTarget()) return;
  // Two running routines would both write the colour each frame, so the old one is stopped before
  // its handle is overwritten.
  if (flash_.IsRunning()) StopCoroutine(flash_);
  flash_ =
      StartCoroutine(Flash(this, flashColor * multiplier, flashAppearTime, flashDisappearTime));
}

Routine BgFlashMaker::Flash(BgFlashMaker* maker, Color peak, float appear, float disappear) {
  const Wait nextFrame;
  // Read when the routine runs, so a flash that interrupts another fades on from the colour it
  // finds.
  const Color from = maker->CurrentColor();
  // With an appear time of 0.05 and frames of 0.02 the fractions are 0.4, 0.8 and 1.2; the
  // assignment after the loop then sets the exact peak. A time of 0 skips the loop and its
  // division.
  for (float elapsed = 0; elapsed < appear;) {
    co_yield nextFrame;
    elapsed += Time::DeltaTime();
    maker->SetColor(Color::Lerp(from, peak, elapsed / appear));
  }
  maker->SetColor(peak);
  for (float elapsed = 0; elapsed < disappear;) {
    co_yield nextFrame;
    elapsed += Time::DeltaTime();
    maker->SetColor(Color::Lerp(peak, maker->startingColor_, elapsed / disappear));
  }
  maker->SetColor(maker->startingColor_);
}

TUFT_FIELDS(BgFlashMaker, Component) {
  fields.Field("flashAppearTime", &BgFlashMaker::flashAppearTime).Unit("seconds").Min(0);
  fields.Field("flashDisappearTime", &BgFlashMaker::flashDisappearTime).Unit("seconds").Min(0);
  fields.Field("targetCamera", &BgFlashMaker::targetCamera);
  fields.Field("spriteRenderer", &BgFlashMaker::spriteRenderer);
}

}  // namespace tuft
