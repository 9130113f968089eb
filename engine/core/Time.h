#pragma once
// Game time. The world advances it once per frame (phase 1); inside physics
// calls DeltaTime() reads the fixed step.
#include <string>

namespace engine {

class Time {
 public:
  /// Scaled seconds of this frame (the fixed step inside physics calls).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  /// Scaled seconds since the world started.
  static float TimeSinceStart();
  static float UnscaledTimeSinceStart();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  static float TimeScale();
  static void SetTimeScale(float s);
  static int FrameCount();
  /// Pacing target; the headless runner ignores it, the window honours it.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// Real seconds since the world started (the sum of unscaled frame times).
  static double RealtimeSinceStartup();
  /// Whether elapsed, a sum of frame times a component keeps itself, has
  /// reached period. Single-precision sums fall a hair short of an exact
  /// period (36 frames of 1/72 s sum to 0.49999997), so a step timed this way
  /// would otherwise come one frame late. Pure; safe anywhere.
  static bool Reached(float elapsed, float period) { return elapsed + 1e-5f >= period; }

  // Engine side: called by the world only.
  /// Scaled and unscaled time in double precision, for routine wake times.
  static double TimeDouble();
  static double UnscaledTimeDouble();
  static void BeginFrame(float unscaledDt);
  static void EnterFixedStep(bool inside);
  static void Reset();
};

/// Quitting: the runner and the window watch the flag.
class Application {
 public:
  static void Quit();
  static bool QuitRequested();
  /// Whether the game runs without window and device (tests and headless runs).
  static bool IsHeadless();
  static void SetHeadless(bool h);
  /// Ends the run on a failure the game cannot go on from (its game scene did
  /// not load): records why and requests quit. The first reason is kept; the
  /// headless runner exits non-zero with it in the report. Safe in any phase.
  static void Fail(const std::string& why);
  /// Why the run failed, empty while it has not.
  static const std::string& failure();
  static void Reset();
};

}  // namespace engine
