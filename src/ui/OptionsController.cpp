/*
 * Connects the option controls to the sound setting, the store and the browser. Awake brings the
 * switch and the output in line with the stored sound choice, finds the click player and decides
 * which buttons show on this platform. Listeners exist only between OnEnable and OnDisable, and
 * every handler ends in PlayClick, whether or not its action could be carried out.
 */
#include "ui/OptionsController.h"

#include "audio/AudioSourceListener.h"
#include "audio/SoundSettings.h"
#include "audio/SoundsController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "services/HostPlatform.h"
#include "services/ShopManager.h"

namespace tuft {

namespace {
void Show(Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}
}  // namespace

void OptionsController::Awake() {
  const bool on = SoundSettings::IsSoundOn();
  // Storing the value just read looks redundant, but the setter also applies it to the output, so
  // the saved choice takes effect at start.
  SoundSettings::SetIsSoundOn(on);
  // Set silently: a notification would run the toggle's other listeners as if the player had
  // pressed it.
  if (Toggle* toggle = soundToggle.Get()) toggle->SetIsOnWithoutNotify(on);
  // A catalogue assigned beforehand wins over the sound controller's. With neither,
  // optionsButtonClick stays unset and PlayClick does nothing.
  if (!soundSettings) {
    if (SoundsController* sounds = SoundsController::Instance()) soundSettings = sounds->soundSettings;
  }
  if (soundSettings) optionsButtonClick = soundSettings->GetAudioSource(SoundType::OptionsButtonClick);
  Show(noAdsButton.Get(), false);
  const RuntimePlatform platform = HostPlatform::Platform();
  Show(restorePurchasesButton.Get(), platform == RuntimePlatform::IPhone || platform == RuntimePlatform::Desktop);
  Show(privatePolicyButton.Get(), platform != RuntimePlatform::Android);
}

void OptionsController::OnEnable() {
  if (Toggle* t = optionsToggle.Get()) t->onValueChanged.Add(this, &OptionsController::OnOptionsToggle);
  if (Toggle* t = soundToggle.Get()) t->onValueChanged.Add(this, &OptionsController::OnSoundToggle);
  if (Button* b = noAdsButton.Get()) b->onClick.Add(this, &OptionsController::OnNoAdsClick);
  if (Button* b = restorePurchasesButton.Get()) b->onClick.Add(this, &OptionsController::OnRestoreClick);
  if (Button* b = privatePolicyButton.Get()) b->onClick.Add(this, &OptionsController::OnPrivacyPolicyClick);
}

// Mirrors OnEnable pair by pair; a listener added there and not removed here would be added a
// second time at the next enable, and its handler would run twice per press.
void OptionsController::OnDisable() {
  if (Toggle* t = optionsToggle.Get()) t->onValueChanged.Remove(this, &OptionsController::OnOptionsToggle);
  if (Toggle* t = soundToggle.Get()) t->onValueChanged.Remove(this, &OptionsController::OnSoundToggle);
  if (Button* b = noAdsButton.Get()) b->onClick.Remove(this, &OptionsController::OnNoAdsClick);
  if (Button* b = restorePurchasesButton.Get()) b->onClick.Remove(this, &OptionsController::OnRestoreClick);
  if (Button* b = privatePolicyButton.Get()) b->onClick.Remove(this, &OptionsController::OnPrivacyPolicyClick);
}

void OptionsController::OnOptionsToggle(bool) { PlayClick(); }

// The setting changes before the click is played, so the click already falls under the new choice.
void OptionsController::OnSoundToggle(bool on) {
  SoundSettings::SetIsSoundOn(on);
  PlayClick();
}

void OptionsController::OnNoAdsClick() {
  if (ShopManager* shop = shopManager.Get()) shop->PurchaseNoAds();
  PlayClick();
}

void OptionsController::OnRestoreClick() {
  if (ShopManager* shop = shopManager.Get()) shop->RestorePurchases();
  PlayClick();
}

void OptionsController::OnPrivacyPolicyClick() {
  // An empty address is logged instead of being handed to the browser.
  if (privacyPolicyURL.empty()) {
    Log::Warning("[OptionsController - OnPrivacyPolicyClick] No address: set privacyPolicyURL.");
  } else {
    UrlOpener::Open(privacyPolicyURL);
  }
  PlayClick();
}

void OptionsController::PlayClick() {
  if (AudioSourceListener* click = optionsButtonClick.Get()) click->PlayOneShot();
}

TUFT_FIELDS(OptionsController, Component) {
  fields.Field("optionsToggle", &OptionsController::optionsToggle);
  fields.Field("soundToggle", &OptionsController::soundToggle);
  fields.Field("noAdsButton", &OptionsController::noAdsButton);
  fields.Field("restorePurchasesButton", &OptionsController::restorePurchasesButton);
  fields.Field("privatePolicyButton", &OptionsController::privatePolicyButton);
  fields.Field("shopManager", &OptionsController::shopManager);
  fields.Field("privacyPolicyURL", &OptionsController::privacyPolicyURL);
}

}  // namespace tuft
