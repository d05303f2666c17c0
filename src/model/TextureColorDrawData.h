#pragma once
// Draw settings that read the colours of cell (i, j) from pixel (i, j) of two pictures, so that a
// field shows a picture in its grass. Pixel (0, 0) is the bottom-left one; a picture smaller than
// the grid repeats its edge pixels. A texture that is missing or not readable gives (0, 0, 0, 0)
// for every cell. The designer colours are the pictures, so CheckChanges has nothing to report.
#include <memory>

#include "engine/render/Texture2D.h"
#include "model/DrawSettingsData.h"

namespace tuft {

class TextureColorDrawData : public DrawSettingsData {
 public:
  using DrawSettingsData::DrawSettingsData;

  std::shared_ptr<Texture2D> mainGrassTexture;
  std::shared_ptr<Texture2D> particleTexture;

  Color GrassColor(std::int32_t i, std::int32_t j) override;
  Color ParticleColor(std::int32_t i, std::int32_t j) override;
  // The pixels of mainGrassTexture, bottom row first; just (0, 0, 0, 0) without a readable one.
  std::vector<Color> AllGrassColors() override;
  void CheckChanges() override {}

 private:
  static Color PixelOf(const Texture2D* texture, std::int32_t i, std::int32_t j);
};

}  // namespace tuft
