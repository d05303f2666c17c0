#pragma once
// Emits the bursts of cut blades. One emitter per particle id, taken from the object pool on the
// first burst of that id and kept (as a child of this controller) for the whole run: a cut costs
// a move and one emit, and no object is made after the first burst of a kind. The emitters
// simulate in world space, so particles stay where they were emitted when the emitter moves on.
// A scene singleton, reached by the blades through Instance().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "utilities/particles/ParticleEffectsControllerData.h"
#include "utilities/patterns/MonoSingleton.h"

namespace tuft {

class GrassFieldParticleController
    : public Utilities::Patterns::MonoSingleton<GrassFieldParticleController> {
  TUFT_COMPONENT(GrassFieldParticleController)
 public:
  // One pooled emitter with its placement; its start colour is the main module's.
  struct ParticleContainer {
    Ref<ParticleSystem> system;
    Ref<Transform> transform;
  };

  GrassFieldParticleController() { UseFrameHooks(0); }

  // The catalogue whose templates are the emitters, found by the template object's name.
  std::shared_ptr<Utilities::Particles::ParticleEffectsControllerData> data;

  // Emits `amount` particles of kind `id` at `point`, in `color`; (0, 0, 0, 0) keeps the
  // emitter's start colour as the last coloured burst left it. An id that no template is named
  // after is a configuration error: logged, nothing emitted.
  void SpawnDestoyGrassParticle(std::string_view id, Vector3 point, std::int32_t amount,
                                Color color = Color::Clear());

  // The emitter of an id, or nullptr before its first burst.
  ParticleSystem* Emitter(std::string_view id) const;

  void Awake() override;

 private:
  const ParticleContainer* ContainerFor(std::string_view id);

  // Looked up by the blade's string_view on every cut, so without making a string of it.
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };
  std::unordered_map<std::string, ParticleContainer, IdHash, std::equal_to<>>
      currentFieldParticles_;
  Ref<Transform> controllerTransform_;
};

}  // namespace tuft
