#include "ui/RateWindow.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "utilities/CoroutineUtils.h"

namespace tuft {

using Utilities::CoroutineUtils;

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
  if (Button* rate = rateButton.Get()) {
    rate->onClick.Remove(this, &RateWindow::OnRateClick);
    rate->onClick.Remove(this, &RateWindow::Hide);
  }
  if (Button* cancel = cancelButton.Get()) cancel->onClick.Remove(this, &RateWindow::Hide);
  if (!gameObject().ActiveInHierarchy()) {
    gameObject().SetActive(false);
    return;
  }

  struct Fade {
    std::vector<std::pair<Ref<Graphic>, float>> graphics;  // with their starting alpha
    double startedAt = 0;                                   // scaled game time
    float duration = 0;
    float Elapsed() const { return static_cast<float>(Time::TimeSinceStart() - startedAt); }
  };
  auto fade = std::make_shared<Fade>();
  for (Graphic* graphic : gameObject().GetComponentsInChildren<Graphic>(true)) {
    fade->graphics.emplace_back(graphic, graphic->Tint().a);
  }
  fade->startedAt = Time::TimeSinceStart();
  fade->duration = hideTime;
  CoroutineUtils::StopCoroutineIfRunning(*this, fade_);
  fade_ = StartCoroutine(CoroutineUtils::LoopExecute(
      [fade] {
        const float left =
            fade->duration > 0 ? 1 - std::min(fade->Elapsed() / fade->duration, 1.0f) : 0.0f;
        for (auto& [graphic, alpha] : fade->graphics) {
          if (Graphic* g = graphic.Get()) g->SetTintAlpha(alpha * left);
        }
      },
      std::nullopt, [fade] { return fade->Elapsed() > fade->duration; },
      [this] { gameObject().SetActive(false); }));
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
