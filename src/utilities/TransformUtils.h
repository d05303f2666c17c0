#pragma once
// Smooth moves, turns and scalings of an object over time, run as tasks on the global host (so a
// tween goes on while its object is inactive), plus one-line setters of a single coordinate.
//
// At most one tween of each kind (position, rotation, scale) runs per object: starting one stops
// the running one of that kind, which then simply stays where it was. Tweens advance by the scaled
// time step, so they stand still while the time scale is 0; each first step runs inside the start
// call. A tween whose object is destroyed before its last step ends without its completion action.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"

namespace tuft::Utilities {

enum class LerpType : std::int32_t { Linear = 0, Spherical = 1 };

enum class CoroutineType : std::int32_t { Position = 0, Rotation = 1, Scale = 2 };

// One tween started through the public operations; kept until the next tween of the same kind on
// the same object replaces it.
struct ActiveRoutine {
  TaskHandle handle;
  Ref<Transform> transform;
  CoroutineType type = CoroutineType::Position;
};

class TransformUtils {
 public:
  using Action = std::function<void()>;

  // Registered tweens (one per object and kind). `time` is the duration in seconds; a curve maps
  // normalised time to the interpolation factor and may be null.
  static TaskHandle MovePosition(Transform& t, Vector3 newPos, float time);
  static TaskHandle MovePosition(Transform& t, Vector3 newPos, float time,
                                 const AnimationCurve* curve);
  // postExecute runs after the object has reached newPos; never for time <= 0 (a jump).
  static TaskHandle MovePosition(Transform& t, Vector3 newPos, float time,
                                 const AnimationCurve* curve, Action postExecute);
  static TaskHandle MoveLocalPosition(Transform& t, Vector3 newPos, float time);
  static TaskHandle Rotate(Transform& t, Quaternion newRot, float time);
  static TaskHandle RotateLocal(Transform& t, Quaternion newRot, float time);
  // Turns by `angle` degrees about `axis` through the point `pos`.
  static TaskHandle RotateAround(Transform& t, Vector3 pos, Vector3 axis, float angle, float time);
  // postExecute runs when the duration is over; at once for time <= 0 (the scale stays).
  static TaskHandle MoveScale(Transform& t, Vector3 scale, float time, Action postExecute = {});
  static TaskHandle MoveScale(Transform& t, Vector3 scale, float time, const AnimationCurve* curve,
                              Action postExecute = {});

  // Routine builders: the caller starts the routine itself; it is not registered and stops
  // nothing. `fixedStep` advances the move in physics steps instead of frames. The curve is copied.
  static Routine MovePosition(Transform& t, bool local, Vector3 newPosition, float time,
                              LerpType lerpType, const AnimationCurve* curve, bool fixedStep,
                              Action postExecute);
  // The curve is not clamped: a curve above 1 overshoots the target scale.
  static Routine LerpScale(Transform& t, Vector3 targetScale, float time,
                           const AnimationCurve* curve = nullptr, Action postExecute = {});
  static Routine LerpRotation(Transform& t, bool local, Quaternion newRotation, float time,
                              LerpType lerpType, const AnimationCurve* curve = nullptr);
  // The last step turns by a whole step, so the total may pass `angle` by less than one step.
  static Routine RotateAroundRoutine(Transform& t, Vector3 pos, Vector3 axis, float angle,
                                     float time);

  // Local scale, world position and local position with one coordinate replaced.
  static void SetScaleX(Transform& t, float x);
  static void SetScaleY(Transform& t, float y);
  static void SetScaleZ(Transform& t, float z);
  static void SetPositionX(Transform& t, float x);
  static void SetPositionY(Transform& t, float y);
  static void SetPositionZ(Transform& t, float z);
  static void SetLocalPositionX(Transform& t, float x);
  static void SetLocalPositionY(Transform& t, float y);
  static void SetLocalPositionZ(Transform& t, float z);

  // The records of the registered tweens, in start order.
  static const std::vector<ActiveRoutine>& CurrentActiveRoutines();

 private:
  static TaskHandle StartActiveCoroutine(Transform& t, Routine routine, CoroutineType type);
  static void StopActiveCoroutines(const Transform& t, CoroutineType type);
};

}  // namespace tuft::Utilities
