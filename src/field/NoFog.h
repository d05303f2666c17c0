#pragma once
// Draws its object's camera without fog while the rest of the scene keeps its fog setting. The
// scene's fog switch is remembered at Start; around each render of this object's camera fog is
// switched off and then set back to the remembered value. Other cameras are left alone.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tuft {

class Camera;

class NoFog : public Component {
  TUFT_COMPONENT(NoFog)
 public:
  NoFog() { UseFrameHooks(0); }
  // A copy starts unsubscribed and reads the fog setting again at its own Start.
  NoFog(const NoFog& other) : Component(other), isFogEnabled(other.isFogEnabled) {}
  NoFog& operator=(const NoFog&) = delete;
  ~NoFog() override { Unsubscribe(); }

  bool isFogEnabled = false;  // the scene's fog setting read at Start

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnPreRender(Camera& camera);
  void OnPostRender(Camera& camera);
  bool IsOwnCamera(const Camera& camera) const;

  bool started_ = false;
  EventToken preRender_ = 0;
  EventToken postRender_ = 0;
};

}  // namespace tuft
