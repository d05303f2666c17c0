/*
 * Closes the rating window and opens the store page. Hide first detaches the button listeners,
 * then either deactivates the window directly or fades it out and deactivates it at the end.
 * OnRateClick passes the configured address to the free function OpenURL, which turns away an
 * empty one.
 */
#include "ui/RateWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "utilities/alpha_animation/ColorAnimation.h"

namespace tuft {

using Utilities::AlphaAnimation::ColorAnimation;

bool OpenURL(const std::string& url) {
  if (url.empty()) {
    Log::Warning("[RateWindow - OpenURL] No address to open: set googlePlayGameURL.");
    return false;
  }
  return UrlOpener::Open(url);
}

RateWindow::RateWindow(const RateWindow& other)
    : Component(other),
      rateButton(other.rateButton),
      cancelButton(other.cancelButton),
      googlePlayGameURL(other.googlePlayGameURL),
      showTime(other.showTime),
      hideTime(other.hideTime) {}

void RateWindow::Show() {}

void RateWindow::Hide() {
  // Detached before the fade, while the buttons can still be pressed, so a second press does not
  // start Hide again.
  if (Button* rate = rateButton.Get()) {
    rate->onClick.Remove(this, &RateWindow::OnRateClick);
    rate->onClick.Remove(this, &RateWindow::Hide);
  }
  if (Button* cancel = cancelButton.Get()) cancel->onClick.Remove(this, &RateWindow::Hide);
  // Under an inactive parent there is nothing to fade, but the window's own flag is still cleared;
  // otherwise it would reappear together with its parent.
  if (!gameObject().ActiveInHierarchy()) {
    gameObject().SetActive(false);
    return;
  }

  // The window's graphics fade through their alpha adapters; the last frame hides the window.
  ColorAnimation::AnimateAlpha(*this, 0.0f, hideTime,
                               [](RateWindow& window) { window.gameObject().SetActive(false); });
}

void RateWindow::OnRateClick() { OpenURL(googlePlayGameURL); }

TUFT_FIELDS(RateWindow, Component) {
  fields.Field("rateButton", &RateWindow::rateButton);
  fields.Field("cancelButton", &RateWindow::cancelButton);
  fields.Field("googlePlayGameURL", &RateWindow::googlePlayGameURL);
  fields.Field("showTime", &RateWindow::showTime).Unit("seconds").Min(0);
  fields.Field("hideTime", &RateWindow::hideTime).Unit("seconds").Min(0);
}

}  // namespace tuft
