/*
 * Checks a component that follows a toggle, swapping its picture and sending an audio message to
 * the Android host at each switch. The fixture builds a real toggle on a canvas, a sender and a
 * recording host; the tests add the swapper, flip the toggle and read the picture and the
 * messages.
 */
#include "ui/ButtonSpriteSwapper.h"

#include <gtest/gtest.h>

#include "../services/HostDouble.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "services/SendMsgAndroidUtil.h"

namespace tuft {
namespace {

class GameButtonSpriteSwapperTest : public ::testing::Test {
 protected:
  GameButtonSpriteSwapperTest() {
    // The sender keeps static state, so it is reset before a new one is added and again after the
    // test.
    SendMsgAndroidUtil::ResetForNewRun();
    GameObject::Create("Sender")->AddComponent<SendMsgAndroidUtil>();
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    // Starts switched on, so the first SetIsOn(false) in a test is a real change.
    toggle = UiFactory::CreateToggle("Sound", canvas->transform(), true);
    on = Sprite::Create(Texture2D::Create(2, 2, "on"));
    off = Sprite::Create(Texture2D::Create(2, 2, "off"));
  }
  ~GameButtonSpriteSwapperTest() override { SendMsgAndroidUtil::ResetForNewRun(); }

  ButtonSpriteSwapper* AddSwapper() {
    GameObject& object = toggle->gameObject();
    // Kept inactive while the pictures are set, so the swapper wakes with both in place.
    object.SetActive(false);
    auto* swapper = object.AddComponent<ButtonSpriteSwapper>();
    swapper->buttonOn = on;
    swapper->buttonOff = off;
    object.SetActive(true);
    return swapper;
  }
  // Null if the toggle's graphic is no Image, hence the check before the test uses it.
  Image* ToggleImage() const { return dynamic_cast<Image*>(toggle->TargetGraphic()); }

  Engine engine;
  hosttest::HostDouble host;
  Toggle* toggle = nullptr;
  std::shared_ptr<Sprite> on, off;
};

TEST_F(GameButtonSpriteSwapperTest, SwapsThePictureAndReportsTheSwitchEvenWhileDisabled) {
  ButtonSpriteSwapper* swapper = AddSwapper();
  ASSERT_NE(ToggleImage(), nullptr);
  EXPECT_NE(ToggleImage()->Sprite(), on) << "no picture is set at start";

  swapper->SetEnabled(false);  // the game's variant follows the toggle for its whole life
  toggle->SetIsOn(false);
  EXPECT_EQ(ToggleImage()->Sprite(), off);
  toggle->SetIsOn(true);
  EXPECT_EQ(ToggleImage()->Sprite(), on);
  // Two switches give exactly two messages, so adding the swapper to a toggle that is already on
  // sent none.
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"CloseAudio", "OpenAudio"}));
}

TEST_F(GameButtonSpriteSwapperTest, ADestroyedSwapperNoLongerListens) {
  ButtonSpriteSwapper* swapper = AddSwapper();
  // Destroyed on the spot, so the switch on the next line already finds no listener.
  DestroyImmediate(swapper);
  toggle->SetIsOn(false);
  EXPECT_TRUE(host.Messages().empty());
}

}  // namespace
}  // namespace tuft
