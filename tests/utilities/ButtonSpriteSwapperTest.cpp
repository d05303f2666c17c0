/*
 * Checks that a toggle's picture switches between an on and an off sprite as its value changes.
 * The swapper listens to the toggle only while it is enabled, so disabling and enabling it must
 * leave one subscription.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "utilities/ButtonSpriteSwapper.h"

namespace tuft {
namespace {

using Utilities::ButtonSpriteSwapper;

class ButtonSpriteSwapperTest : public ::testing::Test {
 protected:
  ButtonSpriteSwapperTest() {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    // The toggle starts switched on, so the first change a test makes is to off.
    toggle = UiFactory::CreateToggle("Sound", canvas->transform(), true);
    image = dynamic_cast<Image*>(toggle->TargetGraphic());
    swapper = toggle->gameObject().AddComponent<ButtonSpriteSwapper>();
    swapper->buttonOn = Sprite::Create(Texture2D::Create(4, 4), "on");
    swapper->buttonOff = Sprite::Create(Texture2D::Create(4, 4), "off");
  }
  Engine engine;
  Toggle* toggle = nullptr;
  Image* image = nullptr;
  ButtonSpriteSwapper* swapper = nullptr;
};

TEST_F(ButtonSpriteSwapperTest, ThePictureFollowsTheValueWhileEnabled) {
  // The image comes from a cast that gives null for another kind of graphic, so it is checked
  // before use.
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(swapper->GetToggle(), toggle);
  EXPECT_EQ(image->Sprite(), nullptr) << "no picture is set when it starts";
  toggle->SetIsOn(false);
  EXPECT_EQ(image->Sprite(), swapper->buttonOff);
  toggle->SetIsOn(true);
  EXPECT_EQ(image->Sprite(), swapper->buttonOn);

  swapper->SetEnabled(false);
  toggle->SetIsOn(false);
  EXPECT_EQ(image->Sprite(), swapper->buttonOn) << "unsubscribed while disabled";
  swapper->SetEnabled(true);
  // The toggle was switched off while nobody listened, so it goes on first to make the next step a
  // real change to off.
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  EXPECT_EQ(image->Sprite(), swapper->buttonOff);
  EXPECT_EQ(toggle->onValueChanged.Count(), 1u) << "one subscription after re-enabling";
}

}  // namespace
}  // namespace tuft
