/*
 * Drives the options menu and the options controller and checks what a player would notice: where
 * the buttons stand, how opaque or large they are, which are shown, and what reaches the host and
 * the store. The fixture builds one toggle with three child buttons. Menu tests run a frame first
 * so that the menu can gather its buttons, and then flip the toggle. The store, the platform and
 * the message sender's state are shared by the whole process, so the fixture puts them back after
 * each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/AlphaAdapters.h"
#include "audio/SoundSettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "services/HostDouble.h"
#include "services/HostPlatform.h"
#include "services/SendMsgAndroidUtil.h"
#include "ui/OptionsController.h"
#include "ui/OptionsPopUpMenu.h"

namespace tuft {
namespace {

// Twenty frames make a second, so an animation time turns into a frame count: 0.2 s is four frames
// and 0.1 s is two.
constexpr float kFrame = 0.05f;

class OptionsMenuTest : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so the store and the engine already
  // exist here. The alpha adapters come last, once the three buttons are in the toggle's tree.
  OptionsMenuTest() {
    SendMsgAndroidUtil::ResetForNewRun();
    PlayerPrefs::SetStore(store.get());
    GameObject::Create("AndroidSender")->AddComponent<SendMsgAndroidUtil>();
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    toggle = UiFactory::CreateToggle("Options", canvas->transform(), false, {80, 80});
    menu = toggle->gameObject().AddComponent<OptionsPopUpMenu>();
    menu->elementsPadding = 10;
    for (const char* name : {"Sound", "Restore", "Privacy"}) {
      buttons.push_back(UiFactory::CreateButton(name, toggle->transform(), name, {60, 40}));
    }
    AddAlphaAdapters(toggle->gameObject());
  }
  ~OptionsMenuTest() override {
    // This body runs before the members are destroyed, so the preferences let go of the store
    // while it still exists.
    PlayerPrefs::SetStore(nullptr);
    SendMsgAndroidUtil::ResetForNewRun();
    HostPlatform::SetPlatform(RuntimePlatform::Desktop);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  float Y(int i) const { return buttons[static_cast<std::size_t>(i)]->transform().LocalPosition().y; }
  float Alpha(int i) const { return buttons[static_cast<std::size_t>(i)]->GetComponent<Image>()->Color().a; }
  bool Shown(int i) const { return buttons[static_cast<std::size_t>(i)]->gameObject().ActiveSelf(); }

  // Declared before the engine and therefore destroyed after it, because members go in reverse
  // order.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  hosttest::HostDouble host;
  Toggle* toggle = nullptr;
  OptionsPopUpMenu* menu = nullptr;
  std::vector<Button*> buttons;
};

TEST_F(OptionsMenuTest, StartGathersTheButtonsHiddenAtTheMenusPlaceAndSized) {
  Frames(1);
  ASSERT_EQ(menu->allSelectables.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Shown(i));
    // The buttons were created as children of the toggle with a size of 60 by 40. The start makes
    // them its siblings and gives them its 80 by 80.
    EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->transform().Parent(), toggle->transform().Parent());
    EXPECT_EQ(RectTransform::Of(buttons[static_cast<std::size_t>(i)]->gameObject()).SizeDelta(), (Vector2{80, 80}));
  }
}

TEST_F(OptionsMenuTest, AlphaModeFadesAndSlidesThemOneButtonHeightPlusPaddingApart) {
  menu->animationTimeOn = 0.2f;
  menu->animationTimeOff = 0.1f;
  Frames(1);
  toggle->SetIsOn(true);
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(Shown(2));
  EXPECT_LT(Alpha(2), 0.5f) << "fading in from 0";
  Frames(5);
  // One step is the button height of 80 plus the padding of 10, so button i ends at -(i + 1) * 90.
  // Five frames are 0.25 s, past the 0.2 s fade.
  EXPECT_FLOAT_EQ(Y(0), -90);
  EXPECT_FLOAT_EQ(Y(1), -180);
  EXPECT_FLOAT_EQ(Y(2), -270);
  EXPECT_FLOAT_EQ(Alpha(1), 1);
  EXPECT_EQ(host.Messages().back(), "OpenSetting");

  toggle->SetIsOn(false);
  // Four frames are 0.2 s, twice the closing time, so both the fade and the slide back have ended.
  Frames(4);
  EXPECT_FALSE(Shown(0)) << "hidden once faded out";
  EXPECT_FLOAT_EQ(Y(2), 0) << "back at the menu";
  EXPECT_EQ(host.Messages().back(), "CloseSetting");
}

TEST_F(OptionsMenuTest, ScaleModePopsTheThirdButtonSeventyPercentOfTheTimeLater) {
  menu->animationType = OptionsPopUpMenu::AnimationType::Scale;
  menu->animationTimeOn = 1.0f;
  Frames(1);
  toggle->SetIsOn(true);
  EXPECT_FLOAT_EQ(Y(2), -270) << "placed at once";
  auto scale = [&](int i) { return buttons[static_cast<std::size_t>(i)]->transform().LocalScale().x; };
  EXPECT_FLOAT_EQ(scale(2), 0);
  // With an opening time of 1 s the pops start 0.35 s apart: the second at 0.35 s, the third at
  // 0.7 s. Thirteen frames stop between those two starts, and two more pass the third.
  Frames(13);  // 0.65 s
  EXPECT_GT(scale(1), 0) << "the second started at 0.35 s";
  EXPECT_FLOAT_EQ(scale(2), 0);
  Frames(2);  // 0.75 s
  EXPECT_GT(scale(2), 0);
  Frames(40);
  EXPECT_FLOAT_EQ(scale(2), 1);
  toggle->SetIsOn(false);
  Frames(2);
  EXPECT_FLOAT_EQ(scale(2), 0);
  EXPECT_TRUE(Shown(2)) << "folded buttons stay shown at scale 0";
}

TEST_F(OptionsMenuTest, AnUnknownAnimationTypeIsRefusedAndNothingElseHappens) {
  Frames(1);
  menu->animationType = static_cast<OptionsPopUpMenu::AnimationType>(7);
  // Counted before the toggle flips, so an equal count afterwards shows that no opening message
  // was sent either.
  const std::size_t sent = host.Messages().size();
  toggle->SetIsOn(true);
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(host.Messages().size(), sent);
}

TEST_F(OptionsMenuTest, TheSoundToggleStoresTheSwitchAndSilencesEverythingAtOnce) {
  store->SetInt(SoundSettings::kIsSoundOnKey, 0);
  Toggle* sound = UiFactory::CreateToggle("SoundToggle", toggle->transform(), true);
  GameObject* object = GameObject::Create("OptionsController");
  // Inactive while it is being linked, so the controller first comes alive with its toggle already
  // set.
  object->SetActive(false);
  auto* controller = object->AddComponent<OptionsController>();
  controller->soundToggle = sound;
  object->SetActive(true);
  // The toggle was created on and the stored value is 0, so only the controller can have switched
  // it off.
  EXPECT_FALSE(sound->IsOn()) << "shows the stored switch";
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
  sound->SetIsOn(true);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(store->GetInt(SoundSettings::kIsSoundOnKey, -1), 1);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
  sound->SetIsOn(false);
  EXPECT_EQ(store->GetInt(SoundSettings::kIsSoundOnKey, -1), 0);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
}

TEST_F(OptionsMenuTest, EachPlatformShowsItsButtons) {
  struct Case {
    RuntimePlatform platform;
    bool restore, privacy;
  };
  for (const Case& c : {Case{RuntimePlatform::Android, false, false}, Case{RuntimePlatform::IPhone, true, true},
                        Case{RuntimePlatform::Desktop, true, true}}) {
    // Set before the root is activated, because the controller decides then which buttons to show.
    // A fresh root in each pass keeps one platform's result out of the next.
    HostPlatform::SetPlatform(c.platform);
    GameObject* root = GameObject::Create("Options");
    auto* noAds = UiFactory::CreateButton("NoAds", root->transform(), "");
    auto* restore = UiFactory::CreateButton("Restore", root->transform(), "");
    auto* privacy = UiFactory::CreateButton("Privacy", root->transform(), "");
    root->SetActive(false);
    auto* controller = root->AddComponent<OptionsController>();
    controller->noAdsButton = noAds;
    controller->restorePurchasesButton = restore;
    controller->privatePolicyButton = privacy;
    root->SetActive(true);
    EXPECT_FALSE(noAds->gameObject().ActiveSelf());
    EXPECT_EQ(restore->gameObject().ActiveSelf(), c.restore) << static_cast<int>(c.platform);
    EXPECT_EQ(privacy->gameObject().ActiveSelf(), c.privacy) << static_cast<int>(c.platform);
  }
}

}  // namespace
}  // namespace tuft
