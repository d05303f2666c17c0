/*
 * Feeds touches to the tutorial hint frame by frame and checks the two ways to pass it: a second
 * tap, or one hold of a full second. Each test builds the hint with MakeHint and runs a frame to
 * let it start. Pushed touches take effect in the frames that follow. Passing is stored in the
 * preferences, which a later hint reads when it starts, so a test that needs an earlier pass
 * writes it before building the hint.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "ui/TutorialController.h"

namespace tuft {
namespace {

constexpr float kFrame = 1.0f / 64;  // exact in binary: 64 frames are one second
constexpr const char* kKey = "PlayerPassedTutorial";

// A hint with a hidden child and an animator whose first state is not "Idle".
class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() { PlayerPrefs::SetStore(store.get()); }
  // Detaches the store before the member that owns it is destroyed.
  ~TutorialTest() override { PlayerPrefs::SetStore(nullptr); }

  TutorialController& MakeHint() {
    GameObject* root = GameObject::Create("Tutorial");
    child = GameObject::Create("Finger", root->transform());
    child->SetActive(false);
    auto controller = std::make_shared<AnimatorController>("Hint");
    controller->AddClip({"Still", 1, false, {}});
    controller->AddClip({"Swipe", 1, true, {}});
    // Added first, ahead of \"Idle\", so finding the animator in \"Idle\" later shows that the
    // hint asked for it.
    controller->AddState({"Entry", "Still"});
    controller->AddState({"Idle", "Swipe"});
    animator = child->AddComponent<Animator>(controller);
    tutorial = root->AddComponent<TutorialController>();
    return *tutorial;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  void Down() { Input::Push({PointerEvent::Kind::Down, {100, 100}}); }
  void Up() { Input::Push({PointerEvent::Kind::Up, {100, 100}}); }
  bool Shown() const { return tutorial->gameObject().ActiveSelf(); }

  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  GameObject* child = nullptr;
  Animator* animator = nullptr;
  TutorialController* tutorial = nullptr;
};

TEST_F(TutorialTest, AFreshHintShowsItsWholeTreeAndPlaysIdle) {
  MakeHint();
  Frames(1);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(child->ActiveSelf()) << "hidden parts of the hint are shown too";
  EXPECT_EQ(tutorial->animator.Get(), animator) << "found below the hint";
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(TutorialTest, TwoTapsPassButOneDoesNot) {
  MakeHint();
  Frames(1);
  Down();
  Frames(1);
  Up();
  // About 0.31 s with the finger up, which neither counts as a hold nor as another tap.
  Frames(20);
  EXPECT_TRUE(Shown()) << "one tap";
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));

  Down();
  Frames(1);
  EXPECT_FALSE(Shown()) << "the second tap";
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
  EXPECT_FALSE(store->HasPendingWrites()) << "saved at once";
}

TEST_F(TutorialTest, HoldingOneSecondPasses) {
  MakeHint();
  Frames(1);
  Down();
  // The frame that takes in the touch already counts, so 63 frames make 63/64 s. The next one
  // reaches exactly 1 s, which is enough: the limit is inclusive.
  Frames(63);
  EXPECT_TRUE(Shown()) << "63/64 s";
  Frames(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
}

TEST_F(TutorialTest, AHoldOfNineTenthsReleasedStartsOverAndTheNextTouchPassesAsTheSecondTap) {
  TutorialController& t = MakeHint();
  Frames(1);
  Down();
  Frames(58);  // 0.906 s
  EXPECT_GT(t.fingerOnScreenTimeCounter, 0.9f);
  Up();
  Frames(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(t.fingerOnScreenTimeCounter, 0) << "the hold starts over at the release";
  Down();
  Frames(1);
  EXPECT_FALSE(Shown());
  // The release cleared the hold time but not the tap count: the first touch made it 1, this one
  // 2.
  EXPECT_EQ(t.countClick, 2);
}

TEST_F(TutorialTest, APassedTutorialNeverShowsAgain) {
  PlayerPrefs::SetInt(kKey, 1);
  MakeHint();
  Frames(1);
  EXPECT_FALSE(Shown());
  // It was created hidden, and a hint that is already passed does not show its tree.
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_TRUE(TutorialController::PlayerPassedTutorial());
}

}  // namespace
}  // namespace tuft
