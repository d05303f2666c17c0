/*
 * Runs position, rotation and scale tweens as coroutines that write a transform a little further
 * at each step. The operations returning a TaskHandle build a routine and pass it to
 * StartActiveCoroutine, which stops the earlier tween of the same object and kind, starts the new
 * one and records it in the list behind Records(). The routine builders wrap the transform in a
 * Ref and copy the curve, then leave the start to their caller. Position, rotation and turn
 * routines look their object up again at each step and end with a warning when it is gone; a scale
 * routine ends silently.
 */
#include "utilities/TransformUtils.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tasks/Wait.h"
#include "engine/time/Time.h"
#include "utilities/CoroutineUtils.h"
#include "utilities/Vector3Utils.h"

namespace tuft::Utilities {
namespace {

using Curve = std::optional<AnimationCurve>;

// The routine reads the curve long after the call that made it has returned, so it needs its own
// copy and not the caller's pointer.
Curve CopyCurve(const AnimationCurve* curve) { return curve ? Curve(*curve) : std::nullopt; }

// The interpolation factor of a step: elapsed over duration, shaped by the curve if there is one.
float Factor(float elapsed, float duration, const Curve& curve) {
  // Called only inside loops that need elapsed < duration, so the duration is above 0 here.
  float u = elapsed / duration;
  return curve ? curve->Evaluate(u) : u;
}

// An enum with a fixed underlying type can hold any integer, so a value cast from a number may
// match neither name.
bool KnownLerpType(LerpType lerpType) {
  return lerpType == LerpType::Linear || lerpType == LerpType::Spherical;
}

void LogLerpTypeOutOfRange(const char* operation, LerpType lerpType) {
  Log::Error(std::string("[TransformUtils - ") + operation +
             "] lerpType is out of range: " + std::to_string(static_cast<std::int32_t>(lerpType)) +
             " (Linear = 0 or Spherical = 1 expected); the tween does not run.");
}

// Local moves report as MovePosition too, since both run the same routine.
void LogObjectGone(const char* operation) {
  Log::Warning(std::string("[TransformUtils - ") + operation +
               "] The object was destroyed while its tween ran; the tween ends. Stop the tween "
               "before destroying its object.");
}

// Rotates the direction and interpolates the length; vectors without a direction are lerped.
Vector3 SlerpVectors(Vector3 a, Vector3 b, float t) {
  // Cuts off a curve that leaves 0..1, so a spherical move cannot overshoot as a scale tween can.
  t = Mathf::Clamp01(t);
  const float lengthA = a.Magnitude();
  const float lengthB = b.Magnitude();
  if (lengthA < 1e-6f || lengthB < 1e-6f) return Vector3::LerpUnclamped(a, b, t);
  const Vector3 from = a / lengthA;
  const Vector3 to = b / lengthB;
  // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
  const float dot = Mathf::Clamp(Vector3::Dot(from, to), -1.0f, 1.0f);
  const float angle = std::acos(dot);
  const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
  // For nearly equal directions the perpendicular part below would be almost zero and its
  // direction mere rounding noise.
  if (angle < 1e-5f) return Vector3::LerpUnclamped(from, to, t).Normalized() * length;
  // Removes from `to` its share along `from`, leaving the direction to turn towards. From (1, 0,
  // 0) to (0, 2, 0) at t = 0.5 the angle is 90 degrees, turned is 45 and the length 1.5, giving
  // about (1.06, 1.06, 0).
  Vector3 ortho = to - from * dot;
  if (ortho.SqrMagnitude() < 1e-12f) {
    // Opposite directions: any axis at right angles to `from` gives a shortest turn.
    ortho = Vector3::Cross(from, std::fabs(from.x) < 0.9f ? Vector3::Right() : Vector3::Up());
  }
  ortho = ortho.Normalized();
  const float turned = angle * t;
  // `from` and `ortho` are perpendicular unit vectors, so the sum in brackets has length 1 and
  // only `length` sets the size.
  return (from * std::cos(turned) + ortho * std::sin(turned)) * length;
}

// Normalised linear interpolation along the shorter arc.
Quaternion NlerpRotations(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // A quaternion and its negation are the same rotation; a negative dot product means the other
  // sign lies nearer.
  if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  // Blending the components gives a quaternion shorter than 1, which is no pure rotation until
  // normalised.
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .Normalized();
}

// A routine reads its start and writes its steps with the same `local` flag; mixing the two spaces
// would make the object jump under a moved parent.
Vector3 ReadPosition(const Transform& t, bool local) {
  return local ? t.LocalPosition() : t.Position();
}
void WritePosition(Transform& t, bool local, Vector3 p) {
  local ? t.SetLocalPosition(p) : t.SetPosition(p);
}
Quaternion ReadRotation(const Transform& t, bool local) {
  return local ? t.LocalRotation() : t.Rotation();
}
void WriteRotation(Transform& t, bool local, Quaternion q) {
  local ? t.SetLocalRotation(q) : t.SetRotation(q);
}

void TurnAround(Transform& t, Vector3 point, Vector3 axis, float degrees) {
  if (degrees == 0) return;  // a paused step leaves the placement bit for bit
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  t.SetPosition(point + turn * (t.Position() - point));
  // Each step multiplies onto the last result, so rounding would slowly pull the quaternion away
  // from unit length.
  t.SetRotation((turn * t.Rotation()).Normalized());
}

// The coroutines hold their object by a checked handle: the routine may outlive it.

Routine PositionRoutine(Ref<Transform> target, bool local, Vector3 goal, float time,
                        LerpType lerpType, Curve curve, bool fixedStep,
                        TransformUtils::Action done) {
  // Comes before the lerp type check, so a jump works with an unknown type as well. It skips
  // `done`.
  if (time <= 0) {
    if (Transform* t = target.Get()) WritePosition(*t, local, goal);
    co_return;
  }
  if (!KnownLerpType(lerpType)) {
    LogLerpTypeOutOfRange("MovePosition", lerpType);
    co_return;
  }
  // Read once: each step blends from this fixed start, so position changes made by other code
  // during the tween are overwritten.
  const Vector3 start = ReadPosition(*target, local);
  const Wait wait = fixedStep ? Wait::FixedStep() : Wait::NextFrame();
  float elapsed = 0;
  while (elapsed < time) {
    // The object may have been destroyed during the wait, so the pointer is fetched anew and never
    // kept across a yield.
    Transform* t = target.Get();
    if (!t) {
      LogObjectGone("MovePosition");
      co_return;
    }
    // Capped so that the last factor is taken at exactly 1: with time 1 and steps of 0.4, elapsed
    // goes 0.4, 0.8, 1.
    elapsed = std::min(time, elapsed + Time::DeltaTime());
    const float u = Factor(elapsed, time, curve);
    WritePosition(*t, local,
                  lerpType == LerpType::Linear ? Vector3::Lerp(start, goal, u)
                                               : SlerpVectors(start, goal, u));
    // Also waits after the last step, so the final write and `done` come one wait later and need
    // their own object check.
    co_yield wait;
  }
  Transform* t = target.Get();
  if (!t) {
    LogObjectGone("MovePosition");
    co_return;
  }
  // A curve may end at a value other than 1; this write puts the object on the goal before `done`
  // runs.
  WritePosition(*t, local, goal);
  if (done) done();
}

// Follows the same course as PositionRoutine, but steps by frames only and has no completion
// action.
Routine RotationRoutine(Ref<Transform> target, bool local, Quaternion goal, float time,
                        LerpType lerpType, Curve curve) {
  if (time <= 0) {
    if (Transform* t = target.Get()) WriteRotation(*t, local, goal);
    co_return;
  }
  if (!KnownLerpType(lerpType)) {
    LogLerpTypeOutOfRange("LerpRotation", lerpType);
    co_return;
  }
  const Quaternion start = ReadRotation(*target, local);
  float elapsed = 0;
  while (elapsed < time) {
    Transform* t = target.Get();
    if (!t) {
      LogObjectGone("LerpRotation");
      co_return;
    }
    elapsed = std::min(time, elapsed + Time::DeltaTime());
    const float u = Factor(elapsed, time, curve);
    WriteRotation(*t, local,
                  lerpType == LerpType::Linear ? NlerpRotations(start, goal, u)
                                               : Quaternion::Slerp(start, goal, u));
    co_yield Wait::NextFrame();
  }
  Transform* t = target.Get();
  if (!t) {
    LogObjectGone("LerpRotation");
    co_return;
  }
  WriteRotation(*t, local, goal);
}

// No final write: the last step already wrote the factor at 1 (a curve may end elsewhere).
Routine ScaleRoutine(Ref<Transform> target, Vector3 goal, float time, Curve curve,
                     TransformUtils::Action done) {
  const Vector3 start = target->LocalScale();
  float elapsed = 0;
  while (elapsed < time) {
    elapsed = std::min(time, elapsed + Time::DeltaTime());
    const float u = Factor(elapsed, time, curve);
    Transform* t = target.Get();
    if (!t) co_return;
    // With a factor of 1.2, a tween from 1 to 2 reaches 2.2.
    t->SetLocalScale(Vector3::LerpUnclamped(start, goal, u));
    co_yield Wait::NextFrame();
  }
  if (done) done();
}

// Angles of 0 or less do nothing; to turn the other way, pass the opposite axis with a positive
// angle.
Routine TurnRoutine(Ref<Transform> target, Vector3 point, Vector3 axis, float angle, float time) {
  if (angle <= 0) co_return;
  if (time <= 0) {
    // No speed can be derived from a zero duration: the whole turn happens at once.
    TurnAround(*target, point, axis, angle);
    co_return;
  }
  // 90 degrees in 0.5 seconds give 180 degrees per second.
  const float speed = angle / time;
  float turned = 0;
  while (turned < angle) {
    Transform* t = target.Get();
    if (!t) {
      LogObjectGone("RotateAround");
      co_return;
    }
    const float step = speed * Time::DeltaTime();
    // Only the counter is capped, not the turn: for 90 degrees in 1 second with steps of 0.4
    // seconds, the object turns 36 degrees three times, 108 in all.
    turned = std::min(angle, turned + step);
    // Turns the current placement instead of blending from a stored start, so movement added by
    // other code is kept.
    TurnAround(*t, point, axis, step);
    co_yield Wait::NextFrame();
  }
}

// A function-local static is built on first use, so the list does not depend on the initialisation
// order of other globals.
std::vector<ActiveRoutine>& Records() {
  static std::vector<ActiveRoutine> records;
  return records;
}

}  // namespace

TaskHandle TransformUtils::MovePosition(Transform& t, Vector3 newPos, float time) {
  return MovePosition(t, newPos, time, nullptr, Action{});
}

TaskHandle TransformUtils::MovePosition(Transform& t, Vector3 newPos, float time,
                                        const AnimationCurve* curve) {
  return MovePosition(t, newPos, time, curve, Action{});
}

// The shorter overloads end here. The inner call picks the overload with the `local` flag, which
// only builds the routine.
TaskHandle TransformUtils::MovePosition(Transform& t, Vector3 newPos, float time,
                                        const AnimationCurve* curve, Action postExecute) {
  return StartActiveCoroutine(
      t,
      MovePosition(t, false, newPos, time, LerpType::Linear, curve, false, std::move(postExecute)),
      CoroutineType::Position);
}

// Shares the Position kind with the world-space moves, so a local move and a world move replace
// each other.
TaskHandle TransformUtils::MoveLocalPosition(Transform& t, Vector3 newPos, float time) {
  return StartActiveCoroutine(
      t, MovePosition(t, true, newPos, time, LerpType::Linear, nullptr, false, Action{}),
      CoroutineType::Position);
}

TaskHandle TransformUtils::Rotate(Transform& t, Quaternion newRot, float time) {
  return StartActiveCoroutine(t, LerpRotation(t, false, newRot, time, LerpType::Linear),
                              CoroutineType::Rotation);
}

TaskHandle TransformUtils::RotateLocal(Transform& t, Quaternion newRot, float time) {
  return StartActiveCoroutine(t, LerpRotation(t, true, newRot, time, LerpType::Linear),
                              CoroutineType::Rotation);
}

// Registered as Rotation although it also writes the position: it replaces a running Rotate, while
// a position tween goes on beside it.
TaskHandle TransformUtils::RotateAround(Transform& t, Vector3 pos, Vector3 axis, float angle,
                                        float time) {
  return StartActiveCoroutine(t, RotateAroundRoutine(t, pos, axis, angle, time),
                              CoroutineType::Rotation);
}

TaskHandle TransformUtils::MoveScale(Transform& t, Vector3 scale, float time, Action postExecute) {
  return MoveScale(t, scale, time, nullptr, std::move(postExecute));
}

TaskHandle TransformUtils::MoveScale(Transform& t, Vector3 scale, float time,
                                     const AnimationCurve* curve, Action postExecute) {
  return StartActiveCoroutine(t, LerpScale(t, scale, time, curve, std::move(postExecute)),
                              CoroutineType::Scale);
}

// The handle and the curve copy are made here, so the caller's curve need only live until this
// call returns.
Routine TransformUtils::MovePosition(Transform& t, bool local, Vector3 newPosition, float time,
                                     LerpType lerpType, const AnimationCurve* curve, bool fixedStep,
                                     Action postExecute) {
  return PositionRoutine(Ref<Transform>(&t), local, newPosition, time, lerpType, CopyCurve(curve),
                         fixedStep, std::move(postExecute));
}

Routine TransformUtils::LerpScale(Transform& t, Vector3 targetScale, float time,
                                  const AnimationCurve* curve, Action postExecute) {
  return ScaleRoutine(Ref<Transform>(&t), targetScale, time, CopyCurve(curve),
                      std::move(postExecute));
}

Routine TransformUtils::LerpRotation(Transform& t, bool local, Quaternion newRotation, float time,
                                     LerpType lerpType, const AnimationCurve* curve) {
  return RotationRoutine(Ref<Transform>(&t), local, newRotation, time, lerpType, CopyCurve(curve));
}

Routine TransformUtils::RotateAroundRoutine(Transform& t, Vector3 pos, Vector3 axis, float angle,
                                            float time) {
  return TurnRoutine(Ref<Transform>(&t), pos, axis, angle, time);
}

void TransformUtils::SetScaleX(Transform& t, float x) {
  t.SetLocalScale(Vector3Utils::SetX(t.LocalScale(), x));
}
void TransformUtils::SetScaleY(Transform& t, float y) {
  t.SetLocalScale(Vector3Utils::SetY(t.LocalScale(), y));
}
void TransformUtils::SetScaleZ(Transform& t, float z) {
  t.SetLocalScale(Vector3Utils::SetZ(t.LocalScale(), z));
}
// Works on the world position, so under a rotated parent more than one local coordinate can
// change.
void TransformUtils::SetPositionX(Transform& t, float x) {
  t.SetPosition(Vector3Utils::SetX(t.Position(), x));
}
void TransformUtils::SetPositionY(Transform& t, float y) {
  t.SetPosition(Vector3Utils::SetY(t.Position(), y));
}
void TransformUtils::SetPositionZ(Transform& t, float z) {
  t.SetPosition(Vector3Utils::SetZ(t.Position(), z));
}
void TransformUtils::SetLocalPositionX(Transform& t, float x) {
  t.SetLocalPosition(Vector3Utils::SetX(t.LocalPosition(), x));
}
void TransformUtils::SetLocalPositionY(Transform& t, float y) {
  t.SetLocalPosition(Vector3Utils::SetY(t.LocalPosition(), y));
}
void TransformUtils::SetLocalPositionZ(Transform& t, float z) {
  t.SetLocalPosition(Vector3Utils::SetZ(t.LocalPosition(), z));
}

// Refers to the live list: starting another registered tween changes it and can invalidate
// iterators into it.
const std::vector<ActiveRoutine>& TransformUtils::CurrentActiveRoutines() { return Records(); }

// The old tween is stopped first, so the new routine starts from where it left the object and the
// two never write in turn.
TaskHandle TransformUtils::StartActiveCoroutine(Transform& t, Routine routine, CoroutineType type) {
  StopActiveCoroutines(t, type);
  TaskHandle handle = CoroutineUtils::StartCoroutine(std::move(routine));
  Records().push_back(ActiveRoutine{handle, Ref<Transform>(&t), type});
  return handle;
}

void TransformUtils::StopActiveCoroutines(const Transform& t, CoroutineType type) {
  std::vector<ActiveRoutine>& records = Records();
  std::vector<ActiveRoutine> kept;
  std::vector<TaskHandle> stopped;
  for (ActiveRoutine& r : records) {
    const bool sameTween = r.transform.Id() == t.InstanceId() && r.type == type;
    // A record of an object that is gone, whose tween has ended, can never be matched again.
    const bool forgotten = !r.transform && !r.handle.IsRunning();
    // A destroyed object's record stays while its routine still runs; a later call drops it once
    // the routine has ended. Finished tweens of living objects stay until replaced.
    if (sameTween || !r.handle.IsSet() || forgotten) {
      stopped.push_back(std::move(r.handle));
    } else {
      kept.push_back(std::move(r));
    }
  }
  records = std::move(kept);
  // Stops only after `records` has its new content, so code set off by a stop would not meet a
  // half-moved list.
  for (const TaskHandle& handle : stopped) {
    if (handle.IsSet()) CoroutineUtils::StopCoroutine(handle);
  }
}

}  // namespace tuft::Utilities
