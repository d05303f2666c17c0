#pragma once
// Wires the option buttons to their actions: the sound switch (stored and applied to all output
// at once), restore purchases and no-ads through the store, the privacy policy page in the
// browser, and the click sound after every one of them (one-shots on the OptionsButtonClick
// player, when the catalogue has one).
//
// The no-ads button stays hidden; the restore button shows where purchases can be restored (iOS,
// and the desktop's own store); the privacy policy button shows everywhere but on Android.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tuft {

class AudioSourceListener;
class Button;
class ShopManager;
class SoundSettings;
class Toggle;

class OptionsController final : public Component {
  TUFT_COMPONENT(OptionsController)
 public:
  OptionsController() { UseFrameHooks(0); }

  Ref<Toggle> optionsToggle, soundToggle;
  Ref<Button> noAdsButton, restorePurchasesButton, privatePolicyButton;
  Ref<ShopManager> shopManager;
  std::shared_ptr<SoundSettings> soundSettings;  // the catalogue; the sound controller's when unset
  std::string privacyPolicyURL;                  // an http or https address
  Ref<AudioSourceListener> optionsButtonClick;   // looked up at creation

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnOptionsToggle(bool on);
  void OnSoundToggle(bool on);
  void OnNoAdsClick();
  void OnRestoreClick();
  void OnPrivacyPolicyClick();

 private:
  void PlayClick();
};

}  // namespace tuft
