#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

namespace tuft {

Material::Material(tuft::Color color, std::string name) : Object(std::move(name)), color_(color) {}

std::shared_ptr<Material> Material::Create(tuft::Color color, std::string name) {
  return std::make_shared<Material>(color, std::move(name));
}

TextureId Material::MainTextureId() const {
  return mainTexture_ ? mainTexture_->Id() : TextureId{};
}

}  // namespace tuft
