/*
 * Handles the back action and the screenshot key. One back press closes one thing: an open
 * purchase sheet first, else the front window, else the options toggle, which is switched off.
 */
#include "ui/WindowKeys.h"

#include <functional>
#include <limits>
#include <vector>

#include "boosters/OkWindow.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopPurchaseStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "ui/RateWindow.h"
#include "ui/ScreenshotTaker.h"

namespace tuft {
namespace {

struct OpenWindow {
  int order;
  std::function<void()> close;
};

// The sorting order of the nearest canvas above the window: what draws it over the others.
int CanvasOrder(const Component& window) {
  // The search begins at the window itself, so its own canvas wins over a parent's.
  for (Transform* t = &window.transform(); t; t = t->Parent()) {
    if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>()) return canvas->SortingOrder();
  }
  // With no canvas above it, the window sorts behind those that have one.
  return std::numeric_limits<int>::min();
}

template <class W>
void Collect(std::vector<OpenWindow>& open, void (W::*close)()) {
  for (W* window : FindObjectsOfType<W>()) {
    if (!window->gameObject().ActiveInHierarchy()) continue;
    // A Ref is captured, so closing a window that has gone in the meantime does nothing.
    Ref<W> ref(window);
    open.push_back({CanvasOrder(*window), [ref, close] {
                      if (W* w = ref.Get()) (w->*close)();
                    }});
  }
}

}  // namespace

bool WindowKeys::CloseTopmost() {
  if (DesktopPurchaseStore* store = FindObjectOfType<DesktopPurchaseStore>();
      store && store->IsSheetOpen()) {
    store->CancelSheet();
    return true;
  }
  std::vector<OpenWindow> open;
  Collect<SimpleAndRewardWindow>(open, &SimpleAndRewardWindow::OnSimpleClick);
  Collect<OkWindow>(open, &OkWindow::OnCancelClick);
  Collect<RateWindow>(open, &RateWindow::Hide);
  const OpenWindow* top = nullptr;
  for (const OpenWindow& window : open) {
    // The >= lets the later window win a tie: with orders 5, 10 and 10 the third is chosen. Among
    // equals, RateWindow therefore closes before OkWindow, and OkWindow before
    // SimpleAndRewardWindow.
    if (!top || window.order >= top->order) top = &window;
  }
  if (top) {
    top->close();
    return true;
  }
  if (Toggle* toggle = optionsToggle.Get(); toggle && toggle->IsOn()) {
    toggle->SetIsOn(false);
    return true;
  }
  return false;
}

void WindowKeys::Update() {
  // The result is not needed here: with nothing to close, the press has no effect.
  if (Input::BackPressed()) CloseTopmost();
  if (Input::KeyPressed(Key::F12)) {
    if (ScreenshotTaker* taker = screenshotTaker.Get()) taker->MakeScreenshot();
  }
}

TUFT_FIELDS(WindowKeys, Component) {
  fields.Field("optionsToggle", &WindowKeys::optionsToggle);
  fields.Field("screenshotTaker", &WindowKeys::screenshotTaker);
}

}  // namespace tuft
