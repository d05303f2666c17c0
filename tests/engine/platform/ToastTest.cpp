// Toasts: one at a time for its length of real time, the rest queued, each logged, drawn by the
// presenter and listed in the dump.
#include "engine/platform/Toast.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"

#include "StoreFixture.h"
#include "engine/backend/DumpSections.h"
#include "engine/core/Log.h"
#include "engine/platform/ToastPresenter.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace tuft::platformtest {
namespace {

class ToastTest : public EngineTest {
 protected:
  // Reads what a player would see and not what the queue holds. A label under an inactive plate
  // still has its text, so the active state is checked first.
  std::string LabelText() {
    GameObject* label = FindGameObject("Toast Canvas/Toast Plate/Toast");
    if (!label || !label->ActiveInHierarchy()) return "<hidden>";
    return label->GetComponent<Text>()->GetText();
  }
};

TEST_F(ToastTest, MessagesFollowOneAnotherForTheirLengthsOfRealTime) {
  LogCapture log;
  // The first message shows at once and the second waits, but both are logged when Show is called
  // and not when they appear.
  Toast::Show("first", ToastLength::Long);
  Toast::Show("second");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Toast] first"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Toast] second"));
  EXPECT_EQ(Toast::CurrentText(), "first");
  EXPECT_EQ(Toast::Queued(), std::vector<std::string>{"second"});
  EXPECT_EQ(LabelText(), "first") << "on screen at once";

  Time::SetTimeScale(0);  // a stopped game does not hold the toasts
  // The long message must last beyond 3.4 s and be over by 3.6 s. The margin of a step on each
  // side keeps rounding in the summed frame times from deciding the test.
  Frames(34, 0.1f);       // 3.4 s
  EXPECT_EQ(LabelText(), "first");
  Frames(2, 0.1f);
  EXPECT_EQ(LabelText(), "second");
  EXPECT_TRUE(Toast::Queued().empty());
  // The short message is still up 1.9 s after the check above and gone 0.2 s later, after which
  // the queue is empty and the plate hides.
  Frames(19, 0.1f);
  EXPECT_EQ(LabelText(), "second");
  Frames(2, 0.1f);
  EXPECT_EQ(LabelText(), "<hidden>");
  EXPECT_EQ(Toast::CurrentText(), "");
}

TEST_F(ToastTest, TheDumpListsTheCurrentAndWaitingMessages) {
  Toast::Show("Internet connection unavailable.");
  Toast::Show("later", ToastLength::Long);
  ASSERT_TRUE(DumpSections::Has("toast"));
  // The waiting message is listed by its text alone, without its length.
  EXPECT_EQ(DumpSections::Collect()["toast"],
            (nlohmann::json{{"text", "Internet connection unavailable."},
                            {"queued", nlohmann::json::array({"later"})}}));
  // No frame has run since Show, so the whole short length is left.
  EXPECT_FLOAT_EQ(Toast::CurrentRemaining(), Toast::kShortSeconds);
}

TEST_F(ToastTest, OnePresenterServesTheRunAndAnEmptyMessageIsRefused) {
  Toast::Show("a");
  Toast::Show("b");
  // The second Show has to reuse the presenter made for the first; two of them would draw over
  // each other.
  EXPECT_EQ(FindObjectsOfType<ToastPresenter>().size(), 1u);
  LogCapture log;
  Toast::Show("");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Toast] An empty message is not shown."));
  // The refused message must not take a place in the queue, where it would later show as an empty
  // plate.
  EXPECT_EQ(Toast::Queued(), std::vector<std::string>{"b"});
}

TEST_F(ToastTest, ADismissedMessageEndsOrLeavesTheQueue) {
  const ToastId first = Toast::Show("first", ToastLength::Long);
  const ToastId second = Toast::Show("second");
  const ToastId third = Toast::Show("third");
  // Dismissing a waiting message does not disturb the one on screen, so the next to come up is now
  // the third.
  Toast::Dismiss(second);
  EXPECT_EQ(Toast::Queued(), std::vector<std::string>{"third"}) << "a waiting one is dropped";
  Toast::Dismiss(first);
  EXPECT_EQ(Toast::CurrentText(), "third") << "the shown one ends and the next comes up";
  // The successor starts with its own full length and does not inherit the time left of the
  // dismissed long message.
  EXPECT_FLOAT_EQ(Toast::CurrentRemaining(), Toast::kShortSeconds);
  Frames(1);
  EXPECT_EQ(LabelText(), "third");
  Toast::Dismiss(first);
  Toast::Dismiss(0);
  EXPECT_EQ(Toast::CurrentText(), "third") << "an id that is over already changes nothing";
  Toast::Dismiss(third);
  EXPECT_EQ(Toast::CurrentText(), "");
  // A refused message gets the id 0, which Dismiss ignores as shown above, so a caller can pass on
  // whatever Show returned.
  EXPECT_EQ(Toast::Show(""), 0u);
}

// With a loaded template "Toast Canvas" the toast is drawn by a copy of it, in the designer's
// box; the template itself stays as it was.
TEST_F(ToastTest, ALoadedTemplateDrawsTheToastInItsOwnBox) {
  // The loader builds components by name, so each type named in the template has to be registered
  // before the template is added.
  ComponentRegistry registry;
  registry.Register<Transform>();
  registry.Register<RectTransform>();
  registry.Register<Canvas>();
  registry.Register<Image>();
  registry.Register<Text>();
  registry.Register<ToastPresenter>();
  // The plate is inactive in the template, as a hidden toast is, and the presenter finds plate and
  // label by their full paths. The padding of 10 and 5 is what the box size below is checked
  // against.
  SceneLoader loader(registry);
  loader.AddTemplate("toast.json", nlohmann::json::parse(R"({
    "name": "Toast Canvas", "rectTransform": {},
    "components": [{"component": "Canvas"},
                   {"component": "ToastPresenter", "plate": "Toast Canvas/Toast Plate",
                    "label": "Toast Canvas/Toast Plate/Toast", "padding": [10, 5]}],
    "children": [{"name": "Toast Plate", "active": false, "rectTransform": {},
                  "components": [{"component": "Image"}],
                  "children": [{"name": "Toast", "rectTransform": {},
                                "components": [{"component": "Text", "fontSize": 40}]}]}]})"));
  ASSERT_TRUE(loader.Finish()) << ::testing::PrintToString(loader.Errors());
  GameObject* source = loader.FindTemplate("Toast Canvas");

  Toast::Show("hello");
  EXPECT_EQ(LabelText(), "hello");
  ToastPresenter* live = ToastPresenter::Current();
  ASSERT_NE(live, nullptr);
  // The copy has the same name as the template, so only the object's address tells them apart.
  EXPECT_NE(&live->gameObject(), source) << "a copy draws it";
  EXPECT_EQ(live->gameObject().Name(), "Toast Canvas");
  GameObject* label = FindGameObject("Toast Canvas/Toast Plate/Toast");
  const Vector2 text = RectTransform::Of(*label).SizeDelta();
  const Vector2 box = RectTransform::Of(label->transform().Parent()->gameObject()).SizeDelta();
  // The padding counts on both sides, 2 x 10 across and 2 x 5 down, and the sum is rounded up to
  // whole units: a text 81.2 wide would give a box of 102.
  EXPECT_FLOAT_EQ(box.x, std::ceil(text.x + 20));
  EXPECT_FLOAT_EQ(box.y, std::ceil(text.y + 10));
  EXPECT_FALSE(source->FindChild("Toast Plate")->ActiveSelf()) << "the template is untouched";
}

// Uses no fixture, so there is no engine and no presenter. The messages are plain static state,
// which has to be cleared before and after so that no other test's toast is seen.
TEST(ToastWithoutEngineTest, MessagesWaitUntilAPresenterMovesThemOn) {
  Toast::Clear();
  Toast::Show("kept");
  EXPECT_EQ(Toast::CurrentText(), "kept");
  EXPECT_FALSE(DumpSections::Has("toast"));
  // Does by hand what a presenter does each frame. Exactly the full length is enough to end the
  // message.
  Toast::Advance(Toast::kShortSeconds);
  EXPECT_EQ(Toast::CurrentText(), "");
  Toast::Clear();
}

}  // namespace
}  // namespace tuft::platformtest
