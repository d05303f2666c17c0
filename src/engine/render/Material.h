#pragma once
// How a renderer colours what it draws: a main colour and an optional main texture, multiplied.
// Materials are shared by pointer, so that all blades of one colour share one material and a
// change shows on every renderer that uses it; Clone makes an independent copy.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Draw2D.h"

namespace tuft {

class Texture2D;

class Material : public Object {
 public:
  explicit Material(tuft::Color color = tuft::Color::White(), std::string name = {});
  Material(const Material& other) = default;  // a new object with the same settings

  static std::shared_ptr<Material> Create(tuft::Color color = tuft::Color::White(),
                                          std::string name = {});
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  // The main colour (the "_Color" property of the engine's materials).
  tuft::Color Color() const { return color_; }
  void SetColor(tuft::Color color);
  const std::shared_ptr<Texture2D>& MainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture2D> texture);
  // Grows with every change of any material, so that what was drawn from materials can tell it
  // is stale.
  static std::uint64_t ChangeCount();
  // The drawable texture, or the empty id without one.
  TextureId MainTextureId() const;

 private:
  tuft::Color color_;
  std::shared_ptr<Texture2D> mainTexture_;
};

}  // namespace tuft
