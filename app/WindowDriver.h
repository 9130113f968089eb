#pragma once
// Plays the game in a window: the centre eye fills it (or both eyes side by
// side with --mirror), the simulated headset is fed from the window's events
// through the desktop mapping (engine/xr/DesktopMapping.h) and the keys also
// reach the keyboard state; frames keep the fixed frame time and are paced
// in wall-clock time to the headset's refresh rate (72 Hz for the Go).
// Closing the window ends the run, which then reports as any other.
#include <chrono>
#include <memory>

#include "app/FrameDriver.h"
#include "app/RunOptions.h"
#include "engine/platform/SdlWindow.h"
#include "engine/xr/DesktopMapping.h"

namespace stackfall {

class WindowDriver : public FrameDriver {
 public:
  explicit WindowDriver(const RunOptions& opts) : opts_(opts) {}
  ~WindowDriver() override = default;

  bool Attach(engine::World& world) override;
  /// Takes the back end off the world while the window's context is current, then closes the window.
  void Detach() override;
  bool BeforeFrame() override;
  void AfterFrame() override;
  void Report(nlohmann::json& report) const override;
  engine::gl::GlRenderBackend* backend() const override { return backend_; }
  bool openEnded() const override { return true; }

 private:
  void OnKey(engine::KeyCode key, bool down);
  void OnButton(engine::MouseButton b, bool down);
  RunOptions opts_;
  engine::World* world_ = nullptr;
  std::unique_ptr<engine::platform::SdlWindow> window_;
  engine::gl::GlRenderBackend* backend_ = nullptr;
  engine::xr::DesktopMapping mapping_;
  engine::platform::WindowEvents events_;
  bool closed_ = false;
  std::string driverName_;
  int frames_ = 0;
  int leftClicks_ = 0;
  std::chrono::steady_clock::time_point start_, next_;
};

}  // namespace stackfall
