/*
 * Holds the game clock and the quit state in file-level variables behind static accessors.
 * BeginFrame advances the clock once a frame, and between EnterFixedStep(true) and
 * EnterFixedStep(false) both delta readers return the fixed step instead.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
struct State {
  float dt = 0, udt = 0, fixedDt = 0.02f, scale = 1;
  double time = 0, utime = 0;
  int frame = 0, targetFps = -1;
  bool inFixed = false;
};
State g;
bool g_quit = false;
bool g_headless = true;
std::string g_failure;  // Application::Fail's first reason
}  // namespace

float Time::DeltaTime() { return g.inFixed ? g.fixedDt : g.dt; }
float Time::UnscaledDeltaTime() { return g.inFixed ? g.fixedDt : g.udt; }
float Time::TimeSinceStart() { return static_cast<float>(g.time); }
float Time::UnscaledTimeSinceStart() { return static_cast<float>(g.utime); }
float Time::FixedDeltaTime() { return g.fixedDt; }
void Time::SetFixedDeltaTime(float dt) { g.fixedDt = dt > 0 ? dt : 0.02f; }
float Time::TimeScale() { return g.scale; }
void Time::SetTimeScale(float s) { g.scale = s < 0 ? 0 : s; }
int Time::FrameCount() { return g.frame; }
int Time::TargetFrameRate() { return g.targetFps; }
void Time::SetTargetFrameRate(int fps) { g.targetFps = fps; }
double Time::RealtimeSinceStartup() { return g.utime; }
double Time::TimeDouble() { return g.time; }
double Time::UnscaledTimeDouble() { return g.utime; }

// The scale is applied as time is added, so a change affects later frames only. A frame of 0.02 s
// at scale 0.5 adds 0.01 to time and 0.02 to utime.
void Time::BeginFrame(float unscaledDt) {
  g.udt = unscaledDt;
  g.dt = unscaledDt * g.scale;
  g.utime += unscaledDt;
  g.time += g.dt;
  ++g.frame;
}
void Time::EnterFixedStep(bool inside) { g.inFixed = inside; }
void Time::Reset() { g = State{}; }

void Application::Quit() { g_quit = true; }
bool Application::QuitRequested() { return g_quit; }
bool Application::IsHeadless() { return g_headless; }
void Application::SetHeadless(bool h) { g_headless = h; }
// An empty reason is replaced by a text, because an empty failure() means that the run has not
// failed.
void Application::Fail(const std::string& why) {
  if (g_failure.empty()) g_failure = why.empty() ? "the run failed" : why;
  g_quit = true;
}
const std::string& Application::failure() { return g_failure; }
// The headless flag is left as it was set.
void Application::Reset() {
  g_quit = false;
  g_failure.clear();
}

}  // namespace engine
