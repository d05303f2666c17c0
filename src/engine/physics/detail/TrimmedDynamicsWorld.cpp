#include "engine/physics/detail/TrimmedDynamicsWorld.h"

#include <bit>
#include <cstdint>

#include "engine/physics/detail/StepTrim.h"

namespace tuft::physics_detail {
namespace {

bool trimNewWorlds = true;

bool IsZero(const btVector3& v) { return v.x() == 0 && v.y() == 0 && v.z() == 0; }

// Bit for bit, so that a basis holding a negative zero (which Bullet's own step may keep) is not
// taken for the identity.
bool IsExactIdentity(const btMatrix3x3& m) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const std::uint32_t want = row == column ? std::bit_cast<std::uint32_t>(1.0f) : 0u;
      if (std::bit_cast<std::uint32_t>(static_cast<float>(m[row][column])) != want) return false;
    }
  }
  return true;
}

// Damping scales the linear velocity by (1 - d)^dt, which is exactly 1 for d = 0, and the angular
// one likewise, which leaves a zero spin as it is. The engine never turns Bullet's additional
// damping on, so there is nothing else to do.
bool DampingChangesNothing(const btRigidBody& body) {
  return body.getLinearDamping() == 0 &&
         (body.getAngularDamping() == 0 || IsZero(body.getAngularVelocity()));
}

// A body's pose one step of `dt` on with its velocities, as Bullet's exponential map gives it, for
// a body without spin whose basis is exactly the identity; false (nothing written) for any other.
bool PredictUnturnedMotion(const btRigidBody& body, btScalar dt, btTransform& predicted) {
  const btTransform& now = body.getWorldTransform();
  if (!IsZero(body.getAngularVelocity()) || !IsExactIdentity(now.getBasis())) return false;
  // Without spin the exponential map's turn is the unit quaternion, and the identity's round trip
  // through a quaternion gives the identity again: only the origin moves.
  predicted.setOrigin(now.getOrigin() + body.getLinearVelocity() * dt);
  predicted.getBasis().setIdentity();
  return true;
}

}  // namespace

void SetStepTrimForNewWorlds(bool on) { trimNewWorlds = on; }
bool StepTrimForNewWorlds() { return trimNewWorlds; }

std::unique_ptr<btDiscreteDynamicsWorld> MakeDynamicsWorld(btDispatcher* dispatcher,
                                                           btBroadphaseInterface* broadphase,
                                                           btConstraintSolver* solver,
                                                           btCollisionConfiguration* configuration) {
  if (!trimNewWorlds) {
    return std::make_unique<btDiscreteDynamicsWorld>(dispatcher, broadphase, solver, configuration);
  }
  return std::make_unique<TrimmedDynamicsWorld>(dispatcher, broadphase, solver, configuration);
}

void TrimmedDynamicsWorld::Predict(btRigidBody& body, btScalar timeStep, btTransform& predicted) {
  if (!PredictUnturnedMotion(body, timeStep, predicted)) {
    body.predictIntegratedTransform(timeStep, predicted);
  }
}

bool TrimmedDynamicsWorld::AnyContinuousBody() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) return true;
  }
  return false;
}

void TrimmedDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    if (body.isStaticOrKinematicObject()) continue;
    if (!DampingChangesNothing(body)) body.applyDamping(timeStep);
    Predict(body, timeStep, body.getInterpolationWorldTransform());
  }
}

// Without a motion threshold no body sweeps ahead, so all that is left of Bullet's pass is the
// release of last step's predictive manifolds (none) and the reset of the hit fractions.
void TrimmedDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  if (AnyContinuousBody()) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    return;
  }
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    m_nonStaticRigidBodies[i]->setHitFraction(1.f);
  }
}

// Bullet's integration without the motion clamping, which only a motion threshold turns on; the
// speculative restitution pass reads predictive manifolds, so it keeps Bullet's path.
void TrimmedDynamicsWorld::integrateTransforms(btScalar timeStep) {
  if (m_applySpeculativeContactRestitution || AnyContinuousBody()) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    return;
  }
  btTransform predicted;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    body.setHitFraction(1.f);
    if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
    Predict(body, timeStep, predicted);
    body.proceedToTransform(predicted);
  }
}

}  // namespace tuft::physics_detail
