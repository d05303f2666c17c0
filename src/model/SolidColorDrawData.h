#pragma once
// Draw settings that give every cell the same blade colour and the same burst colour. It keeps
// the colours it last handed out, so that a designer colour edited afterwards is noticed by
// CheckChanges and reaches the field on its next colour update with the check option on.
#include "model/DrawSettingsData.h"

namespace tuft {

class SolidColorDrawData : public DrawSettingsData {
 public:
  using DrawSettingsData::DrawSettingsData;

  Color mainGrassColor = Color::White();
  Color particleColor = Color::White();

  Color GrassColor(std::int32_t i, std::int32_t j) override;
  Color ParticleColor(std::int32_t i, std::int32_t j) override;
  std::vector<Color> AllGrassColors() override;
  void CheckChanges() override;

  // The colours last handed out; (0, 0, 0, 0) before the first hand-out.
  Color CurrentMainGrassColor() const { return currentMainGrassColor_; }
  Color CurrentParticleColor() const { return currentParticleColor_; }

 private:
  Color currentMainGrassColor_ = Color::Clear();
  Color currentParticleColor_ = Color::Clear();
};

}  // namespace tuft
