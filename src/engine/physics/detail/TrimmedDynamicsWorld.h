#pragma once
// Bullet's discrete world with the per-body work cut short where it cannot change a bit of the
// result for the bodies this engine makes: no continuous collision (no CCD motion threshold), no
// additional damping, and mostly bodies that neither spin nor have ever turned. Anything outside
// those cases takes Bullet's own path, body by body or for the whole step.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace tuft::physics_detail {

class TrimmedDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;

 private:
  // True when some simulated body asks for continuous collision: then predictive contacts and
  // motion clamping are Bullet's.
  bool AnyContinuousBody();
  void Predict(btRigidBody& body, btScalar timeStep, btTransform& predicted);
};

// The world a new physics world steps: trimmed unless SetStepTrimForNewWorlds(false).
std::unique_ptr<btDiscreteDynamicsWorld> MakeDynamicsWorld(btDispatcher* dispatcher,
                                                           btBroadphaseInterface* broadphase,
                                                           btConstraintSolver* solver,
                                                           btCollisionConfiguration* configuration);

}  // namespace tuft::physics_detail
