// A button that plays a sound type when clicked, from its first frame on.
#include <gtest/gtest.h>

#include "SoundTestFixture.h"
#include "audio/PlaySoundButton.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiFactory.h"

namespace tuft::soundtest {
namespace {

class PlaySoundButtonTest : public SoundTest {
 protected:
  // The override hides the base SetUp, so it is called explicitly and first. The controller is
  // then given the settings that Playing reads, so a click and the check concern the same player.
  void SetUp() override {
    SoundTest::SetUp();
    settings_ = Catalogue({Entry(SoundType::OpenWindow, long_)});
    Controller(settings_);
    canvas_ = UiFactory::CreateCanvas("Canvas");
  }
  // Looks the player up on each call and does not check for null, so the catalogue must hold an
  // OpenWindow entry.
  bool Playing() { return settings_->GetAudioSource(SoundType::OpenWindow)->Source()->IsPlaying(); }

  std::shared_ptr<SoundSettings> settings_;
  Canvas* canvas_ = nullptr;
};

TEST_F(PlaySoundButtonTest, EveryClickPlaysTheTypeOnceTheFirstFrameHasRun) {
  Button* button = UiFactory::CreateButton("Open", canvas_->transform(), "Open");
  // Sits on an object of its own, so it reaches the button only through the field set below, which
  // must be filled before the first frame.
  auto* sound = GameObject::Create("Sound Button")->AddComponent<PlaySoundButton>();
  sound->button = button;
  sound->type = SoundType::OpenWindow;

  // The click itself has to succeed; otherwise the silence would prove nothing about the
  // subscription.
  ASSERT_TRUE(UiAutomation::Click(*button));
  EXPECT_FALSE(Playing()) << "it subscribes before its first frame, not at creation";
  engine_.Frame(0.01f);
  ASSERT_TRUE(UiAutomation::Click(*button));
  EXPECT_TRUE(Playing());

  Destroy(&sound->gameObject());
  // Lets the destruction take effect before the next click.
  engine_.Frame(0.01f);
  // The long clip from the earlier click may still be sounding, and would make the last check fail
  // although nothing new was played.
  settings_->GetAudioSource(SoundType::OpenWindow)->Stop();
  ASSERT_TRUE(UiAutomation::Click(*button));
  EXPECT_FALSE(Playing()) << "a destroyed sound button hears no more clicks";
}

TEST_F(PlaySoundButtonTest, WithoutAButtonSetItUsesItsOwnOrWarns) {
  Button* button = UiFactory::CreateButton("Own", canvas_->transform(), "Own");
  button->gameObject().AddComponent<PlaySoundButton>()->type = SoundType::OpenWindow;
  GameObject* lonely = UiFactory::CreateObject("Lonely", canvas_->transform());
  lonely->AddComponent<PlaySoundButton>()->type = SoundType::OpenWindow;
  // Must exist before the frame, since the warning is given when the component starts.
  LogCapture log;
  engine_.Frame(0.01f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[PlaySoundButton - Start] No button on 'Canvas/Lonely': set `button` "
                           "or add a Button to the object; OpenWindow will not play."));
  // The object without a button does not keep the other one from subscribing in the same frame.
  ASSERT_TRUE(UiAutomation::Click(*button));
  EXPECT_TRUE(Playing());
}

}  // namespace
}  // namespace tuft::soundtest
