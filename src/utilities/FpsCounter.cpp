/*
 * Counts frames and adds up their real durations in Update, then writes both rates to the labels
 * that Start made. Start calls MakeLabel twice, and outside a canvas both labels share one
 * overlay: the first call creates it and the second finds it by name. Update checks each label
 * before writing, so the counting does not depend on them.
 */
#include "utilities/FpsCounter.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace tuft {
namespace {
constexpr int kOverlaySortingOrder = 499;
}

Text* FpsCounter::FpsText() const { return fpsText_.Get(); }
Text* FpsCounter::AverageFpsText() const { return averageText_.Get(); }

float FpsCounter::AverageFps() const {
  // 100 frames in 2 seconds give 50. Before any time has been counted the result is 0, which
  // avoids dividing by zero.
  return seconds_ > 0 ? static_cast<float>(static_cast<double>(frames_) / seconds_) : 0.0f;
}

Text* FpsCounter::MakeLabel(const char* name, float top) {
  Transform* parent = &transform();
  // Without a canvas above it a label has nothing to be drawn on, so an overlay child becomes the
  // parent.
  if (!RectTransform::Of(gameObject()).RootCanvas()) {
    GameObject* overlay = gameObject().FindChild("FPS Canvas");
    if (!overlay) {
      overlay = GameObject::Create("FPS Canvas", transform());
      RectTransform::Of(*overlay);
      overlay->AddComponent<Canvas>()->SetSortingOrder(kOverlaySortingOrder);
    }
    parent = &overlay->transform();
  }
  Text* label = UiFactory::CreateText(name, *parent, name, fontSize,
                                      {400, static_cast<float>(fontSize) * 1.5f});
  RectTransform& rect = RectTransform::Of(label->gameObject());
  rect.SetAnchors({0, 1}, {0, 1});
  // Anchors and pivot are both the top left corner, so the position is the offset between those
  // corners; y grows upward, hence the minus before top.
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition({10, -top});
  label->SetRaycastTarget(false);
  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  return label;
}

void FpsCounter::Start() {
  fpsText_ = MakeLabel("FPS", 10);
  // One label height lower: at font size 32 that is 10 + 48 = 58.
  averageText_ = MakeLabel("AVG FPS", 10 + static_cast<float>(fontSize) * 1.5f);
}

void FpsCounter::Update() {
  // Unscaled, so slowing or pausing the game's time does not distort the measured rate.
  const float delta = Time::UnscaledDeltaTime();
  ++frames_;
  seconds_ += delta;
  // A frame of 0.02 seconds gives 50; a frame with no duration shows 0.
  current_ = delta > 0 ? 1.0f / delta : 0.0f;
  if (Text* text = fpsText_.Get()) text->SetText(fmt::format("FPS: {:.0f}", current_));
  if (Text* text = averageText_.Get()) text->SetText(fmt::format("AVG FPS: {:.0f}", AverageFps()));
}

TUFT_FIELDS(FpsCounter, Component) {
  fields.Field("fontSize", &FpsCounter::fontSize).Unit("points").Min(1);
  fields.Field("fpsText", &FpsCounter::fpsText_);
  fields.Field("averageText", &FpsCounter::averageText_);
}

}  // namespace tuft
