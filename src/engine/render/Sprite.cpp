/*
 * Checks and stores a region of a texture, then works out its size and place for drawing. The
 * short Create fills in the whole texture and passes it to the full one, which checks the region
 * and the scale; a refusal is logged and returns null. Regions are kept with y up, SourceRect
 * turns them y down, and UvRect builds on that result.
 */
#include "engine/render/Sprite.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace tuft {
namespace {

std::string RectText(Rect2D rect) {
  auto number = [](float v) {
    std::string text = std::to_string(v);
    // to_string writes six decimals, so 12.5 comes as 12.500000. The decimal point stops the trim,
    // so whole numbers such as 100 keep their own zeros.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  };
  return "(" + number(rect.x) + ", " + number(rect.y) + ", " + number(rect.width) + ", " +
         number(rect.height) + ")";
}

}  // namespace

Sprite::Sprite(Token, std::shared_ptr<Texture2D> texture, Rect2D rect, Vector2 pivot,
               float pixelsPerUnit, std::string name)
    : Object(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name) {
  if (!texture) {
    Log::Error("[Sprite - Create] No texture given for the sprite \"" + name + "\".");
    return nullptr;
  }
  const Rect2D whole{0, 0, static_cast<float>(texture->Width()),
                     static_cast<float>(texture->Height())};
  // Must come before the next line, which moves the texture away.
  if (name.empty()) name = texture->Name();
  return Create(std::move(texture), whole, {0.5f, 0.5f}, kDefaultPixelsPerUnit, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect2D rect,
                                       Vector2 pivot, float pixelsPerUnit, std::string name) {
  if (!texture) {
    Log::Error("[Sprite - Create] No texture given for the sprite \"" + name + "\".");
    return nullptr;
  }
  const auto width = static_cast<float>(texture->Width());
  const auto height = static_cast<float>(texture->Height());
  // The size test is negated so that NaN sizes fail too. A region may touch the texture's edges:
  // one 64 wide at x = 0 fits a texture 64 wide.
  if (!(rect.width > 0 && rect.height > 0) || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.width > width || rect.y + rect.height > height) {
    Log::Error("[Sprite - Create] The region " + RectText(rect) + " of the sprite \"" + name +
               "\" must be non-empty and inside its texture of " +
               std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) +
               " pixels.");
    return nullptr;
  }
  // WorldSize divides by this value, so zero, negative, NaN and infinite scales are refused.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
    Log::Error("[Sprite - Create] The sprite \"" + name +
               "\" needs a positive number of pixels per unit.");
    return nullptr;
  }
  return std::make_shared<Sprite>(Token{}, std::move(texture), rect, pivot, pixelsPerUnit,
                                  std::move(name));
}

TextureId Sprite::TextureHandle() const { return texture_ ? texture_->Id() : TextureId{}; }

Vector2 Sprite::WorldSize() const {
  return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
}

Rect2D Sprite::SourceRect() const {
  const auto height = static_cast<float>(texture_->Height());
  // In a texture 256 high, a region at y = 0 and 64 high starts 192 pixels from the top, which
  // UvRect turns into 0.75.
  return {rect_.x, height - rect_.y - rect_.height, rect_.width, rect_.height};
}

Rect2D Sprite::UvRect() const {
  const Rect2D source = SourceRect();
  const auto width = static_cast<float>(texture_->Width());
  const auto height = static_cast<float>(texture_->Height());
  return {source.x / width, source.y / height, source.width / width, source.height / height};
}

}  // namespace tuft
