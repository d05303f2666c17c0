// The rating flag, the game controller's delay to the rating prompt, the rating window's closing
// path, and the screenshot helper.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/AlphaAdapters.h"
#include "engine/backend/PngImage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/GameController.h"
#include "support/TempDir.h"
#include "ui/RateWindow.h"
#include "ui/ReviewController.h"
#include "ui/ScreenshotTaker.h"

namespace tuft {
namespace {

constexpr const char* kKey = "IsReviewGameWindowShowed";

// Records each value the rating event raises, and can run a game controller through its rating
// delay with a store of its own.
class ReviewTest : public ::testing::Test {
 protected:
  ReviewTest() {
    PlayerPrefs::SetStore(store.get());
    ReviewController::ReviewWindowShowed.Add([this](bool value) { raised.push_back(value); });
  }
  ~ReviewTest() override {
    // The event is static and its listener captures this fixture. Left in place, it would write
    // into a destroyed vector the next time the event is raised.
    ReviewController::ReviewWindowShowed.Clear();
    Clock::Reset();
    PlayerPrefs::SetStore(nullptr);
  }

  // A controller linked to nothing but the rating window: its start still runs the rating delay.
  GameController& StartController(float delayToRate) {
    GameObject* o = GameObject::Create("GameController");
    // Stays inactive until the window and the delay are set, so the start sees both.
    o->SetActive(false);
    auto* controller = o->AddComponent<GameController>();
    controller->rateWindow = GameObject::Create("RateWindow")->AddComponent<RateWindow>();
    controller->delayToRate = delayToRate;
    o->SetActive(true);
    return *controller;
  }

  // Game seconds in frames of a quarter second (exact in binary).
  void Seconds(double seconds) {
    // A length between two steps is rounded up to the next quarter: 59.75 s gives 239 frames, and
    // 0.6 s would give three.
    for (double t = 0; t < seconds; t += 0.25) engine.Frame(0.25f);
  }

  // Declared before the engine so that it is destroyed after it.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  std::vector<bool> raised;
};

TEST_F(ReviewTest, WritingTheFlagStoresOneOrZeroAndRaisesTheValue) {
  ReviewController::SetIsReviewGameWindowShowed(true);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey, -1), 1);
  EXPECT_TRUE(ReviewController::IsReviewGameWindowShowed());
  ReviewController::SetIsReviewGameWindowShowed(false);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey, -1), 0);
  EXPECT_FALSE(ReviewController::IsReviewGameWindowShowed());
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));

  // Written past the setter, so nothing is raised; this tests only how a stored value is read.
  PlayerPrefs::SetInt(kKey, 2);
  EXPECT_FALSE(ReviewController::IsReviewGameWindowShowed()) << "only 1 reads as shown";
}

TEST_F(ReviewTest, TheRatingDelaySetsTheFlagAfterDelayToRateGameSeconds) {
  GameController& controller = StartController(60);
  EXPECT_EQ(controller.delayToRate, 60);
  // The checks stand a quarter second either side of the limit, at 59.75 s and 60.25 s, so the
  // result does not hang on which frame lands on 60 s.
  Seconds(59.75);
  EXPECT_FALSE(ReviewController::IsReviewGameWindowShowed());
  EXPECT_TRUE(raised.empty());
  Seconds(0.5);
  EXPECT_TRUE(ReviewController::IsReviewGameWindowShowed());
  EXPECT_EQ(raised, (std::vector<bool>{true}));
  Seconds(120);
  EXPECT_EQ(raised.size(), 1u) << "once";
}

TEST_F(ReviewTest, AFlagSetInAnEarlierRunStartsNoDelay) {
  // Must be stored before the controller starts. Five seconds then pass against a delay of one, so
  // a delay that had started would have raised the event.
  PlayerPrefs::SetInt(kKey, 1);
  StartController(1);
  Seconds(5);
  EXPECT_TRUE(raised.empty());
}

TEST_F(ReviewTest, HidingTheRatingWindowDropsItsListenersFadesAndHides) {
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  GameObject* root = UiFactory::CreateObject("RateWindow", canvas->transform());
  Image* panel = UiFactory::CreateImage("Panel", root->transform(), Color::White());
  Button* rate = UiFactory::CreateButton("Rate", root->transform(), "Rate");
  Button* cancel = UiFactory::CreateButton("Cancel", root->transform(), "Later");
  auto* window = root->AddComponent<RateWindow>();
  window->rateButton = rate;
  window->cancelButton = cancel;
  window->hideTime = 1;
  AddAlphaAdapters(*root);
  // The rate button gets two listeners, so finding it empty later shows that hiding drops them all
  // and not just one.
  rate->onClick.Add(window, &RateWindow::OnRateClick);
  rate->onClick.Add(window, &RateWindow::Hide);
  cancel->onClick.Add(window, &RateWindow::Hide);

  window->Show();
  EXPECT_TRUE(root->ActiveSelf()) << "Show changes nothing";
  window->Hide();
  // Checked before any frame has run: the listeners go at once, so a click during the fade reaches
  // nothing.
  EXPECT_TRUE(rate->onClick.Empty());
  EXPECT_TRUE(cancel->onClick.Empty());
  Seconds(0.5);
  EXPECT_TRUE(root->ActiveSelf());
  // Half of the one-second hide time leaves half the opacity. The window stays active until the
  // fade is over.
  EXPECT_NEAR(panel->Color().a, 0.5f, 0.02f);
  Seconds(1);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(panel->Color().a, 0);
}

TEST(ScreenshotTakerTest, TheFileIsNamedBySecondAndMillisecondWithoutLeadingZeros) {
  EXPECT_EQ(ScreenshotTaker::FileName(DateTime(2026, 5, 1, 12, 0, 5, 123)), "screenshot_5123.png");
  // The 0 is the second, not padding: second 0 is followed by millisecond 7. In the line above, 5
  // and 123 join to 5123 in the same way.
  EXPECT_EQ(ScreenshotTaker::FileName(DateTime(2026, 5, 1, 12, 0, 0, 7)), "screenshot_07.png");
  EXPECT_EQ(ScreenshotTaker::FileName(DateTime(2026, 5, 1, 23, 59, 59, 999)),
            "screenshot_59999.png");
}

TEST(ScreenshotTakerTest, ACaptureAtFiveSecondsPastNoonWritesTheScreenAsAPng) {
  testing::TempDir dir;
  Engine engine;
  Screen::SetSize(64, 48);
  Clock::SetFixed(DateTime(2026, 5, 1, 12, 0, 5, 123, DateTimeKind::Local));
  auto* taker = GameObject::Create("Screenshots")->AddComponent<ScreenshotTaker>();
  // The test does not create this folder, so the capture has to.
  taker->folder = dir / "save";
  const std::filesystem::path file = taker->MakeScreenshot();
  // The fixed clock is shared by the whole process and this test has no fixture to restore it, so
  // it is reset before the first check that could end the test.
  Clock::Reset();
  EXPECT_EQ(file, dir / "save" / "screenshot_5123.png");
  std::string error;
  auto picture = PngImage::Load(file, error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 64);
  EXPECT_EQ(picture->height, 48);
}

// A folder that cannot be made (a file stands in its way) is one line, and the game goes on.
TEST(ScreenshotTakerTest, AFolderThatCannotBeWrittenIsOneLogLine) {
  testing::TempDir dir;
  testing::WriteFile(dir / "save", "not a folder");
  Engine engine;
  Screen::SetSize(64, 48);
  auto* taker = GameObject::Create("Screenshots")->AddComponent<ScreenshotTaker>();
  // The path leads through a regular file, so no directory can be created below it.
  taker->folder = dir / "save" / "pictures";
  // Opened just before the capture, so that the count covers its lines and not those of the setup.
  LogCapture log;
  EXPECT_TRUE(taker->MakeScreenshot().empty());
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsText((dir / "save" / "pictures").string()));
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(taker->MakeScreenshot().empty()) << "and again the next time";
}

}  // namespace
}  // namespace tuft
