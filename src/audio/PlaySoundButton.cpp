/*
 * In Start the component adds a handler to a button's click event, and each click asks the current
 * SoundsController to play the chosen type. The button it subscribed to is kept apart from the
 * public field, so OnDestroy removes the handler from that one even if the field has changed
 * since.
 */
#include "audio/PlaySoundButton.h"

#include "audio/SoundsController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace tuft {

// The subscription and its token are not copied: the original's handler captures the original's
// `this`.
PlaySoundButton::PlaySoundButton(const PlaySoundButton& other)
    : Component(other), button(other.button), type(other.type) {
  UseFrameHooks(0);
}

void PlaySoundButton::Start() {
  if (!button) button = GetComponent<Button>();
  Button* target = button.Get();
  if (!target) {
    Log::Warning("[PlaySoundButton - Start] No button on '" + gameObject().Path() +
                 "': set `button` or add a Button to the object; " + SoundTypeName(type) +
                 " will not play.");
    return;
  }
  clickToken_ = target->onClick.Add([this] { OnClick(); });
  subscribed_ = target;
}

void PlaySoundButton::OnDestroy() {
  if (Button* target = subscribed_.Get()) target->onClick.Remove(clickToken_);
  subscribed_.Reset();
}

void PlaySoundButton::OnClick() const {
  // Looked up at each click, so the controller need not exist when Start runs; without one the
  // click is silent.
  if (SoundsController* sounds = SoundsController::Instance()) sounds->Play(type);
}

TUFT_FIELDS(PlaySoundButton, Component) {
  fields.Field("button", &PlaySoundButton::button);
  fields.Enum("type", &PlaySoundButton::type, SoundTypeNames());
}

}  // namespace tuft
