#pragma once
// Plays one-shot particle effects at a point: a copy of an effect template comes from the object
// pool, is placed, tinted and played as a child of the controller, and goes back to the pool in
// the first frame in which it is no longer alive. Catalogue effects can be played by name, at
// most once per cooldown of game time. A scene singleton; while it lives, the pool's routine log
// lines are off.
//
// Colours: (0, 0, 0, 0) means the template's own start colour; any other colour, even a fully
// transparent white, becomes the copy's start colour.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "utilities/particles/ParticleEffectsControllerData.h"
#include "utilities/patterns/MonoSingleton.h"

namespace tuft::Utilities::Particles {

class ParticleEffectsController : public Patterns::MonoSingleton<ParticleEffectsController> {
  TUFT_COMPONENT(ParticleEffectsController)
 public:
  // A tracker's value while its effect has never been started.
  static constexpr float kNeverStarted = std::numeric_limits<float>::max();

  ParticleEffectsController() { UseFrameHooks(kUpdate); }

  std::shared_ptr<ParticleEffectsControllerData> data;

  // Plays a copy of the template, with no cooldown test; an empty template is ignored.
  void CreateParticleInPoint(const ParticleSystem* effectTemplate, Color color, Vector3 point);
  void CreateParticleInPoint(const ParticleSystem* effectTemplate, Color color, Vector3 point,
                             Quaternion rotation);
  // Plays the first catalogue entry if its cooldown has passed.
  void CreateParticleInPoint(Color color, Vector3 point);
  // Plays the catalogue entry of that name if its cooldown has passed; the name must be listed.
  void CreateParticleInPoint(std::string_view particleName, Color color, Vector3 point);
  void CreateParticleInPoint(std::string_view particleName, Color color, Vector3 point,
                             Quaternion rotation);

  // Copies now playing, in the order they started.
  const std::vector<Ref<ParticleSystem>>& EnabledParticles() const { return enabledParticles_; }
  // Seconds since the named catalogue effect was last started; kNeverStarted before that, and
  // also for a name that has no tracker.
  float Tracker(std::string_view particleName) const;

  // Switches the pool's logging off, registers, and makes a tracker per catalogue entry.
  void Awake() override;
  // Advances the trackers and returns finished copies to the pool.
  void Update() override;

 private:
  void Play(const ParticleSystem& effectTemplate, Color color, Vector3 point,
            const Quaternion* rotation);
  void PlayEntry(const ParticleSettings* entry, std::string_view requested, Color color,
                 Vector3 point, const Quaternion* rotation);

  std::vector<Ref<ParticleSystem>> enabledParticles_;
  std::unordered_map<std::string, float> trackers_;
};

}  // namespace tuft::Utilities::Particles
