// The window's keys: Escape closes the topmost window of the game (the purchase sheet, then the
// shown windows by the canvas they are drawn on), each with the answer that leaves nothing
// waiting, and only then folds the options; F12 saves a screenshot.
#include "ui/WindowKeys.h"

#include <gtest/gtest.h>

#include "boosters/OkWindow.h"
#include "boosters/RewardWindowFactory.h"
#include "boosters/RewardWindowFixture.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopPurchaseStore.h"
#include "engine/platform/StoreFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "support/ShippedTemplates.h"
#include "support/TempDir.h"
#include "ui/ScreenshotTaker.h"

namespace tuft {
namespace {

// Gives the keys an options toggle to fold; the windows and the purchase sheet are set up by the
// tests that need them.
class WindowKeysTest : public rewardtest::RewardWindowTest {
 protected:
  WindowKeysTest() {
    testing::LoadShippedTemplates();
    keys = GameObject::Create("Window Keys")->AddComponent<WindowKeys>();
    options = GameObject::Create("Options")->AddComponent<Toggle>();
    keys->optionsToggle = options;
  }

  // One call stands for one press: the back key is queued and a single frame handles it, so each
  // call may close one thing at most.
  void Escape() {
    Input::PushBack();
    Frames(1);
  }

  WindowKeys* keys = nullptr;
  Toggle* options = nullptr;
};

// Everything is open at once, then each press must remove exactly one layer: the sheet, the
// confirmation, the choice and finally the options. The counters show that a window is closed
// through its own answer and not merely hidden.
TEST_F(WindowKeysTest, EscapeClosesTheTopmostWindowFirstAndFoldsTheOptionsLast) {
  // The reward choice is on the lower canvas; the confirmation, built first, on the upper one.
  Canvas* upper = UiFactory::CreateCanvas("Upper");
  // The higher sorting order is what puts the confirmation on top. It was built before the choice,
  // so going by build order alone would close the wrong window first.
  upper->SetSortingOrder(canvas->SortingOrder() + 10);
  OkWindow* confirm = BuildOkWindow(upper->transform(), "NewFieldWindow");
  SimpleAndRewardWindow* choice = BuildRewardWindow(canvas->transform(), "GrowBusterWindow");
  int cancelled = 0;
  int plain = 0;
  confirm->CancelClicked.Add([&] { ++cancelled; });
  choice->SimpleClicked.Add([&] { ++plain; });

  platformtest::RecordingListener listener;
  auto* store = GameObject::Create("Shop")->AddComponent<DesktopPurchaseStore>();
  Product noAds;
  noAds.id = "game.noads";
  store->Configure(&listener, {noAds});
  Frames(1);
  options->SetIsOn(true);
  choice->Show();
  confirm->Show();
  store->InitiatePurchase("game.noads");
  ASSERT_TRUE(store->IsSheetOpen());

  Escape();
  EXPECT_FALSE(store->IsSheetOpen()) << "the modal sheet is over everything";
  // Closing the sheet has to report the purchase as cancelled by the user, once, so the listener
  // is not left waiting for a result.
  ASSERT_EQ(listener.failures.size(), 1u);
  EXPECT_EQ(listener.failures[0].second, PurchaseFailureReason::UserCancelled);
  EXPECT_TRUE(confirm->IsShow());
  EXPECT_TRUE(choice->IsShow());

  Escape();
  EXPECT_FALSE(confirm->IsShow()) << "the higher canvas first";
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(choice->IsShow());

  Escape();
  EXPECT_FALSE(choice->IsShow());
  EXPECT_EQ(plain, 1) << "a choice closes with its plain answer, so its booster goes on";
  EXPECT_TRUE(options->IsOn()) << "one press closes one thing";

  Escape();
  EXPECT_FALSE(options->IsOn());
  // Called directly to see the return value. The two counters after it confirm that neither window
  // is answered a second time.
  EXPECT_FALSE(keys->CloseTopmost()) << "nothing left to close";
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(plain, 1);
}

// Both windows share one sorting order, so the canvas cannot decide; the second is built and shown
// after the first and must close alone.
TEST_F(WindowKeysTest, OnOneCanvasTheLaterWindowIsOnTop) {
  SimpleAndRewardWindow* first = BuildRewardWindow(canvas->transform(), "GrowBusterWindow");
  SimpleAndRewardWindow* second = BuildRewardWindow(canvas->transform(), "FlyingMoneyWindow");
  first->Show();
  second->Show();
  Escape();
  EXPECT_TRUE(first->IsShow());
  EXPECT_FALSE(second->IsShow());
}

// The clock is fixed before the key is pressed because the file name comes from the time: second 5
// and millisecond 123 give 5123.
TEST_F(WindowKeysTest, F12SavesAScreenshotNamedByTheMoment) {
  testing::TempDir dir;
  auto* taker = GameObject::Create("Screenshots")->AddComponent<ScreenshotTaker>();
  taker->folder = dir.Path();
  keys->screenshotTaker = taker;
  Clock::SetFixed(DateTime(2026, 5, 1, 12, 0, 5, 123, DateTimeKind::Local));
  Input::PushKey(Key::F12);
  engine.Frame(rewardtest::kFrame);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "screenshot_5123.png"));
  engine.Frame(rewardtest::kFrame);
  // A default-made directory iterator marks the end, so the distance is the number of entries. The
  // second frame has no new key press and must not add one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
      << "one press, one picture";
}

}  // namespace
}  // namespace tuft
