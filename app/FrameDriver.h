#pragma once
// What a run is played with besides the world itself: nothing (headless), or
// a window that draws each frame and feeds the simulated headset from the
// mouse and keyboard. The runner calls it around every frame.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class World;
namespace gl {
class GlRenderBackend;
}
}  // namespace engine

namespace stackfall {

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  /// Once, after the world exists and before the start scene loads; false when
  /// the driver cannot run (it has said why) and the run goes on without it.
  virtual bool Attach(engine::World& world) = 0;
  /// Once, before the world goes (also after a failed start): lets go of the world.
  virtual void Detach() = 0;
  /// Before each frame; false ends the run (the window was closed).
  virtual bool BeforeFrame() = 0;
  /// After each frame (shows it, waits for the next frame's time).
  virtual void AfterFrame() = 0;
  /// Adds what it knows to the report at the end.
  virtual void Report(nlohmann::json& report) const = 0;
  /// The back end it draws with, or null.
  virtual engine::gl::GlRenderBackend* backend() const = 0;
  /// Runs without a frame budget of its own (until closed) when no length was given.
  virtual bool openEnded() const = 0;
};

}  // namespace stackfall
