/*
 * Shows the toast queue on a canvas and drives its clock. Ensure returns the live presenter or
 * makes one, from the loaded template if there is one and otherwise from code. Awake completes the
 * box and text, and each Update first advances the queue and then redraws if the text changed. The
 * static reference to the live presenter ties the queue to it: when that presenter is destroyed,
 * the messages go too.
 */
#include "engine/platform/ToastPresenter.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/backend/DumpSections.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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

// The look of the canvas an engine without the template builds.
constexpr int kFontSize = 40;
const Color kPlateColor(0.13f, 0.13f, 0.13f, 0.9f);

// The loaded template "Toast Canvas" with its presenter, or null.
const GameObject* ToastTemplate() {
  // The name alone is not enough: a root already queued for destruction or without a presenter is
  // passed over, and Ensure then builds the canvas itself.
  for (const auto& root : Engine::Current().Scenes().TemplateScene().Roots()) {
    if (root->Name() == ToastPresenter::kCanvasName && !root->IsDestroyQueued() &&
        root->GetComponent<ToastPresenter>()) {
      return root.get();
    }
  }
  return nullptr;
}

}  // namespace

ToastPresenter& ToastPresenter::Ensure() {
  if (ToastPresenter* live = current.Get()) return *live;
  if (const GameObject* source = ToastTemplate()) {
    GameObject* canvas = Instantiate(*source);
    canvas->SetName(kCanvasName);
    DontDestroyOnLoad(*canvas);
    return *canvas->GetComponent<ToastPresenter>();
  }
  Canvas* canvas = UiFactory::CreateCanvas(kCanvasName, nullptr, {1080, 1920}, 0, kSortingOrder);
  DontDestroyOnLoad(canvas->gameObject());
  return *canvas->gameObject().AddComponent<ToastPresenter>();
}

void ToastPresenter::Awake() {
  // The first presenter to wake takes the role; a further one leaves it alone, and its destruction
  // does not clear the queue.
  if (!current) current = this;
  // A copy of the template comes with its box and text.
  if (!plate_ || !label_) Build();
  dumpSection_ = DumpSections::Add("toast", [] {
    return nlohmann::json{{"text", Toast::CurrentText()}, {"queued", Toast::Queued()}};
  });
  // Shows a message that was queued before this presenter existed without waiting for the first
  // Update.
  Refresh();
}

void ToastPresenter::Build() {
  Image* plate = UiFactory::CreateImage("Toast Plate", transform(), kPlateColor, {400, 100});
  RectTransform& placement = RectTransform::Of(plate->gameObject());
  // Equal minimum and maximum anchors fix a point, not a stretch: the box keeps its own size,
  // centred across and 12% up the canvas.
  placement.SetAnchors({0.5f, 0.12f}, {0.5f, 0.12f});
  placement.SetAnchoredPosition({0, 0});
  plate->SetRaycastTarget(false);
  Text* label = UiFactory::CreateText(kTextName, plate->transform(), "", kFontSize,
                                      {maxTextWidth, 60});
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color::White());
  label->SetRaycastTarget(false);
  label->SetVerticalOverflow(VerticalWrapMode::Overflow);
  plate_ = plate;
  label_ = label;
  plate->gameObject().SetActive(false);
}

void ToastPresenter::Update() {
  // Unscaled time keeps messages running out while the game's time is paused or slowed.
  Toast::Advance(Time::UnscaledDeltaTime());
  Refresh();
}

// The box follows the message: as wide as its longest line (wrapped at maxTextWidth) and as
// tall as its lines, plus padding.
void ToastPresenter::Refresh() {
  const std::string& text = Toast::CurrentText();
  Image* plate = plate_.Get();
  Text* label = label_.Get();
  // Layout runs only when the text differs from the last one shown. Two equal messages in a row
  // therefore keep the same box.
  if (!plate || !label || text == shown_) return;
  shown_ = text;
  plate->gameObject().SetActive(!text.empty());
  if (text.empty()) return;
  label->SetText(text);
  RectTransform& labelRect = RectTransform::Of(label->gameObject());
  // The order matters: the text is measured at the full width first, then narrowed, and only then
  // is its height read, because wrapping depends on the width. A text 300 wide and 50 high with
  // padding 48 and 28 gives a box of 396 by 106; one that would need 1200 is held to 860, so its
  // box is 956 wide.
  labelRect.SetSizeDelta({maxTextWidth, 60});
  const float width = std::min(label->PreferredWidth(), maxTextWidth);
  labelRect.SetSizeDelta({width, 60});
  const float height = label->PreferredHeight();
  labelRect.SetSizeDelta({width, height});
  // Rounded up to whole units, because the sprite is made in whole pixels and should match the box
  // exactly.
  const Vector2 box{std::ceil(width + 2 * padding.x), std::ceil(height + 2 * padding.y)};
  RectTransform::Of(plate->gameObject()).SetSizeDelta(box);
  plate->SetSprite(RoundedBoxSprite(static_cast<int>(box.x), static_cast<int>(box.y),
                                    cornerRadius));
}

void ToastPresenter::OnDestroy() {
  DumpSections::Remove(dumpSection_);
  // Only the live presenter ends the queue; a spare one must not wipe messages that are still
  // being shown.
  if (current == this) {
    current.Reset();
    Toast::Clear();
  }
}

// The box and the text are fields as well, so a template can supply them, and Awake builds them
// only when either is missing.
TUFT_FIELDS(ToastPresenter, Component) {
  fields.Field("plate", &ToastPresenter::plate_);
  fields.Field("label", &ToastPresenter::label_);
  fields.Field("maxTextWidth", &ToastPresenter::maxTextWidth).Unit("canvas units").Min(1);
  fields.Field("padding", &ToastPresenter::padding).Unit("canvas units, x beside and y above and below");
  fields.Field("cornerRadius", &ToastPresenter::cornerRadius).Unit("canvas units").Min(0);
}

}  // namespace tuft
