/*
 * Ties a component's enabled state to its entry in the world draw list and holds the material it
 * draws with. Enabling registers it with its draw order and retained flag; changing either while
 * registered registers it again, so the entry gets the new value. Replacing the material marks the
 * geometry changed instead.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Fields.h"

namespace tuft {

// The registration and flags left out here start at their defaults, so a copy joins the draw list
// only through its own OnEnable.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      WorldDrawable(other),
      sharedMaterial_(other.sharedMaterial_),
      sortingOrder_(other.sortingOrder_),
      retained_(other.retained_) {}

void Renderer::SetSharedMaterial(std::shared_ptr<tuft::Material> material) {
  sharedMaterial_ = std::move(material);
  ownsInstance_ = false;
  MarkGeometryChanged();
}

void Renderer::SetGeometryRetained(bool retained) {
  if (retained == retained_) return;
  retained_ = retained;
  if (registration_.Registered()) registration_.Register(*this, DrawOrder(), retained_);
}

const std::shared_ptr<tuft::Material>& Renderer::MaterialInstance() {
  // The flag makes later calls return the same material until SetSharedMaterial clears it.
  if (!ownsInstance_) {
    sharedMaterial_ = sharedMaterial_ ? sharedMaterial_->Clone() : tuft::Material::Create();
    ownsInstance_ = true;
    MarkGeometryChanged();
  }
  return sharedMaterial_;
}

void Renderer::SetSortingOrder(int order) {
  sortingOrder_ = order;
  if (registration_.Registered()) registration_.Register(*this, DrawOrder(), retained_);
}

void Renderer::OnEnable() { registration_.Register(*this, DrawOrder(), retained_); }

void Renderer::OnDisable() {
  registration_.Reset();
  visible_ = false;
}

Color Renderer::MaterialColor() const {
  return sharedMaterial_ ? sharedMaterial_->Color() : Color::White();
}

TextureId Renderer::MaterialTexture() const {
  return sharedMaterial_ ? sharedMaterial_->MainTextureId() : TextureId{};
}

TUFT_FIELDS(Renderer, Component) {
  fields.Property("sortingOrder", &Renderer::SortingOrder, &Renderer::SetSortingOrder);
}

}  // namespace tuft
