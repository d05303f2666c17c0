#include "engine/platform/ToastPresenter.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/backend/DumpSections.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/platform/RoundedBoxSprite.h"
#include "engine/platform/Toast.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace tuft {
namespace {

constexpr int kFontSize = 40;
constexpr float kMaxTextWidth = 860;
constexpr float kPaddingX = 48;
constexpr float kPaddingY = 28;
constexpr int kCornerRadius = 36;
const Color kPlateColor(0.13f, 0.13f, 0.13f, 0.9f);

}  // namespace

ToastPresenter& ToastPresenter::Ensure() {
  if (ToastPresenter* live = current.Get()) return *live;
  Canvas* canvas = UiFactory::CreateCanvas(kCanvasName, nullptr, {1080, 1920}, 0, kSortingOrder);
  DontDestroyOnLoad(canvas->gameObject());
  return *canvas->gameObject().AddComponent<ToastPresenter>();
}

void ToastPresenter::Awake() {
  if (!current) current = this;
  Build();
  dumpSection_ = DumpSections::Add("toast", [] {
    return nlohmann::json{{"text", Toast::CurrentText()}, {"queued", Toast::Queued()}};
  });
  Refresh();
}

void ToastPresenter::Build() {
  Image* plate = UiFactory::CreateImage("Toast Plate", transform(), kPlateColor, {400, 100});
  RectTransform& placement = RectTransform::Of(plate->gameObject());
  placement.SetAnchors({0.5f, 0.12f}, {0.5f, 0.12f});
  placement.SetAnchoredPosition({0, 0});
  plate->SetRaycastTarget(false);
  Text* label = UiFactory::CreateText(kTextName, plate->transform(), "", kFontSize,
                                      {kMaxTextWidth, 60});
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color::White());
  label->SetRaycastTarget(false);
  label->SetVerticalOverflow(VerticalWrapMode::Overflow);
  plate_ = plate;
  label_ = label;
  plate->gameObject().SetActive(false);
}

void ToastPresenter::Update() {
  Toast::Advance(Time::UnscaledDeltaTime());
  Refresh();
}

// The box follows the message: as wide as its longest line (wrapped at kMaxTextWidth) and as
// tall as its lines, plus padding.
void ToastPresenter::Refresh() {
  const std::string& text = Toast::CurrentText();
  Image* plate = plate_.Get();
  Text* label = label_.Get();
  if (!plate || !label || text == shown_) return;
  shown_ = text;
  plate->gameObject().SetActive(!text.empty());
  if (text.empty()) return;
  label->SetText(text);
  RectTransform& labelRect = RectTransform::Of(label->gameObject());
  labelRect.SetSizeDelta({kMaxTextWidth, 60});
  const float width = std::min(label->PreferredWidth(), kMaxTextWidth);
  labelRect.SetSizeDelta({width, 60});
  const float height = label->PreferredHeight();
  labelRect.SetSizeDelta({width, height});
  const Vector2 box{std::ceil(width + 2 * kPaddingX), std::ceil(height + 2 * kPaddingY)};
  RectTransform::Of(plate->gameObject()).SetSizeDelta(box);
  plate->SetSprite(RoundedBoxSprite(static_cast<int>(box.x), static_cast<int>(box.y),
                                    kCornerRadius));
}

void ToastPresenter::OnDestroy() {
  DumpSections::Remove(dumpSection_);
  if (current == this) {
    current.Reset();
    Toast::Clear();
  }
}

TUFT_FIELDS(ToastPresenter, Component) {
  fields.Field("plate", &ToastPresenter::plate_);
  fields.Field("label", &ToastPresenter::label_);
}

}  // namespace tuft
