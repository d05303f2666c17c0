/*
 * Draws the current frame number on the overlay while the component is enabled, through a callback
 * registered on enable and dropped on disable.
 */
#include "app/FrameCounterText.h"

#include "engine/core/Fields.h"
#include "engine/render/Draw2D.h"
#include "engine/text/CompositeFormat.h"
#include "engine/time/Time.h"

namespace tuft {

void FrameCounterText::OnEnable() {
  drawing_.Register(RenderOrder::kOverlay, [this](Draw2D& draw) { Draw(draw); });
}

void FrameCounterText::OnDisable() { drawing_.Reset(); }

void FrameCounterText::Draw(Draw2D& draw) {
  const long long frame = Time::FrameCount();
  // Formats again only when the number changes; repeated draws in one frame reuse the text.
  if (frame != shownFrame_) {
    shownFrame_ = frame;
    text_ = Format(settings_.format, frame);
  }
  draw.DrawText(text_, settings_.position, settings_.fontSize, settings_.color);
}

TUFT_FIELDS(FrameCounterText, Component) {}

}  // namespace tuft
