/*
 * Reads and changes the time state held by the current engine, so values follow whichever engine
 * is current at the call. Nothing here advances time; the setters store settings.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace tuft {
namespace {
TimeState& State() { return Engine::Current().TimeData(); }
}  // namespace

float Time::DeltaTime() {
  // Inside a fixed step, callers get the fixed step length, so the same code can integrate
  // movement in either kind of update. TimeSinceStart switches in the same way.
  const TimeState& s = State();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Zero, negative and NaN lengths are ignored and the previous step stays.
  if (seconds > 0) State().fixedDeltaTime = seconds;
}
double Time::TimeSinceStart() {
  const TimeState& s = State();
  return s.inFixedStep ? s.fixedTime : s.time;
}
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().unscaledTime; }
double Time::FixedTime() { return State().fixedTime; }
float Time::TimeScale() { return State().timeScale; }
// A negative scale becomes 0, which pauses scaled time.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
bool Time::NeverSleep() { return State().neverSleep; }
void Time::SetNeverSleep(bool never) { State().neverSleep = never; }
long long Time::FrameCount() { return State().frameCount; }

}  // namespace tuft
