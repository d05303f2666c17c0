#pragma once
// Game time: scaled time that stands still while the time scale is 0, unscaled (real) time, and
// the fixed physics step. The frame loop advances it; everything else reads it through Time.

namespace tuft {

struct TimeState {
  double time = 0;            // scaled seconds since start
  double unscaledTime = 0;    // real seconds since start, as the frames reported them
  double fixedTime = 0;       // scaled time of the last fixed step
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // a stalled frame runs at most this much scaled time
  int targetFrameRate = -1;              // -1: the platform's default
  bool inFixedStep = false;
  bool neverSleep = false;
  long long frameCount = 0;
};

// Reads the current engine's time.
class Time {
 public:
  static float DeltaTime();  // fixedDeltaTime inside FixedUpdate, as the engine reports it
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static double TimeSinceStart();  // scaled
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static double FixedTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static bool NeverSleep();
  static void SetNeverSleep(bool never);
  static long long FrameCount();
};

}  // namespace tuft
