/*
 * Plays the part of the Android host on desktop, logging what the game sends and drawing ads and
 * toasts with the game's own UI. A message enters through the helper's Call and is recorded; a
 * reward request also puts up a card, and once its wait ends the card is removed and the text goes
 * back through AndroidHost::SendMessage. Toasts use the same timed removal but send no answer. The
 * host and its helpers share one State with the receiver's name and the recorded messages.
 */
#include "services/DesktopAndroidHost.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/Tasks.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/SendMsgAndroidUtil.h"
#include "utilities/CoroutineUtils.h"

namespace tuft {
namespace {

using Utilities::CoroutineUtils;

constexpr int kTopSortingOrder = 499;
constexpr const char* kLogPrefix = "[DesktopAndroidHost] ";

// A full-screen card over the game that takes every press, as an advertisement does. The request
// names the window to the host only; the log keeps it for whoever needs it.
GameObject* ShowAdvertisementCard() {
  const Localization& table = Localization::Instance();
  Canvas* canvas =
      UiFactory::CreateCanvas("Desktop Advertisement", nullptr, {1080, 1920}, 0, kTopSortingOrder);
  Transform& root = canvas->transform();
  UiFactory::CreateBlocker("Shade", root, Color(0, 0, 0, 0.8f));
  Image* card = UiFactory::CreateImage("Card", root, Color(0.96f, 0.93f, 0.82f), {760, 520});
  Text* title = UiFactory::CreateText("Title", card->transform(),
                                      table.TranslateOr("advertisement_title", "Advertisement"),
                                      72, {700, 110});
  title->SetColor(Color(0.15f, 0.2f, 0.1f));
  title->rectTransform()->SetAnchoredPosition({0, 140});
  Text* body = UiFactory::CreateText(
      "Body", card->transform(),
      table.TranslateOr("advertisement_body", "Your reward is on its way."), 40, {700, 220});
  body->SetColor(Color(0.25f, 0.3f, 0.2f));
  body->rectTransform()->SetAnchoredPosition({0, -60});
  return &canvas->gameObject();
}

GameObject* ShowToastLabel(std::string_view text) {
  Canvas* canvas =
      UiFactory::CreateCanvas("Desktop Toast", nullptr, {1080, 1920}, 0, kTopSortingOrder);
  Image* plate = UiFactory::CreateImage("Toast", canvas->transform(),
                                        Color(0.1f, 0.1f, 0.1f, 0.85f), {900, 110});
  RectTransform* placement = plate->rectTransform();
  // Equal anchors pin the plate to one point, at half the width and a tenth of the height of the
  // canvas, whatever the window's shape.
  placement->SetAnchors({0.5f, 0.1f}, {0.5f, 0.1f});
  placement->SetAnchoredPosition({0, 0});
  // Neither the plate nor its label takes raycasts, so presses on a toast reach the game beneath
  // it.
  plate->SetRaycastTarget(false);
  Text* label = UiFactory::CreateText("Text", plate->transform(), std::string(text), 40, {860, 90});
  label->SetRaycastTarget(false);
  return &canvas->gameObject();
}

// Runs `then` after `seconds` of real time on the global host, then removes the shown object.
void AfterRealSeconds(float seconds, Ref<GameObject> shown, std::function<void()> then) {
  // The Ref is read only when the wait ends, and a null result skips the removal but not `then`.
  // Real time keeps the wait running even while the time scale is 0.
  CoroutineUtils::StartCoroutine(CoroutineUtils::ExecuteAfter(
      [shown, then = std::move(then)] {
        if (GameObject* object = shown.Get()) Destroy(object);
        if (then) then();
      },
      Wait::RealSeconds(seconds)));
}

}  // namespace

struct DesktopAndroidHost::State {
  std::string receiverObjectName;
  std::vector<std::string> messages;
};

// The helper object shares the host's state, so the game may keep it past the host's own end.
class DesktopAndroidHost::Helper final : public AndroidJavaObject {
 public:
  explicit Helper(std::shared_ptr<State> state) : state_(std::move(state)) {}

  void Call(std::string_view methodName, std::string_view argument) override {
    // Any other method name is logged as an error and is not recorded in the messages.
    if (methodName != SendMsgAndroidUtil::methodNameStr) {
      Log::Error(std::string(kLogPrefix) + "AndroidHelper has no method '" +
                 std::string(methodName) + "'.");
      return;
    }
    // The argument is a view that may not outlive this call, while the record and the later answer
    // need the text, so it is copied.
    std::string message(argument);
    state_->messages.push_back(message);
    Log::Info(std::string(kLogPrefix) + "invoke " + message);
    // The message is recorded and logged by now, so one that gets no answer still shows up in
    // Messages(). The engine check comes before the card because the card needs a scene to be
    // created in.
    if (!IsRewardRequest(message) || !Engine::HasCurrent()) return;

    // The callback holds its own copies of the name and the text, so the answer still goes out if
    // this helper is destroyed while the card is up.
    std::string receiver = state_->receiverObjectName;
    AfterRealSeconds(kAdvertisementSeconds, ShowAdvertisementCard(), [receiver, message] {
      AndroidHost::SendMessage(receiver, "GetAndroidMsg", message);
    });
  }

 private:
  std::shared_ptr<State> state_;
};

DesktopAndroidHost::DesktopAndroidHost(std::string receiverObjectName)
    : state_(std::make_shared<State>()) {
  state_->receiverObjectName = std::move(receiverObjectName);
}

// Clears the installed pointer if it is this host, so that Current() does not return a destroyed
// object.
DesktopAndroidHost::~DesktopAndroidHost() { Uninstall(); }

std::unique_ptr<AndroidJavaObject> DesktopAndroidHost::CreateObject(std::string_view className) {
  if (className != SendMsgAndroidUtil::JavaClassStr) return nullptr;
  return std::make_unique<Helper>(state_);
}

void DesktopAndroidHost::ShowToast(std::string_view text) {
  Log::Info(std::string(kLogPrefix) + "toast " + std::string(text));
  if (!Engine::HasCurrent()) return;
  // The empty callback means nothing follows the toast; AfterRealSeconds tests it before calling.
  AfterRealSeconds(kToastSeconds, ShowToastLabel(text), {});
}

const std::vector<std::string>& DesktopAndroidHost::Messages() const { return state_->messages; }

bool DesktopAndroidHost::IsRewardRequest(std::string_view message) {
  constexpr std::string_view kPrefix = "Reward";
  constexpr std::string_view kSuffix = "Btn";
  // The text needs at least 6 + 3 = 9 characters, so "RewardBtn" passes with nothing in between.
  // "RewardDroneBtn" passes too, "RewardDrone" fails on the suffix, and letter case matters.
  return message.size() >= kPrefix.size() + kSuffix.size() && message.starts_with(kPrefix) &&
         message.ends_with(kSuffix);
}

}  // namespace tuft
