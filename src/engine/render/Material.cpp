/*
 * Setters advance one counter common to all materials, while constructing or cloning a material
 * leaves it alone.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

namespace tuft {
namespace {
std::uint64_t changes = 0;
}  // namespace

Material::Material(tuft::Color color, std::string name) : Object(std::move(name)), color_(color) {}

std::shared_ptr<Material> Material::Create(tuft::Color color, std::string name) {
  return std::make_shared<Material>(color, std::move(name));
}

void Material::SetColor(tuft::Color color) {
  // Setting an equal colour does not count as a change, whereas SetMainTexture counts each call,
  // even with the texture already set.
  if (color != color_) ++changes;
  color_ = color;
}

void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) {
  ++changes;
  mainTexture_ = std::move(texture);
}

std::uint64_t Material::ChangeCount() { return changes; }

TextureId Material::MainTextureId() const {
  return mainTexture_ ? mainTexture_->Id() : TextureId{};
}

}  // namespace tuft
