#include "app/WindowDriver.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/OffscreenRenderer.h"
#include "engine/core/World.h"
#include "engine/gl/GlRenderBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/xr/XrSystem.h"

namespace stackfall {

namespace {
// Degrees of aim per pixel of mouse motion.
constexpr float kDegreesPerPixel = 0.15f;
constexpr int kEyeWidth = 1280, kEyeHeight = 720;
}  // namespace

void WindowDriver::Detach() {
  if (backend_ && world_) world_->GetSubsystem<engine::render::RenderSystem>().SetBackend(nullptr);
  backend_ = nullptr;
  world_ = nullptr;
  // Kept because Report may run after the window is gone and still names the video driver.
  if (window_) driverName_ = window_->driver();
  window_.reset();
}

bool WindowDriver::Attach(engine::World& world) {
  world_ = &world;
  std::string err;
  // Mirrored, each eye keeps its shape: two 16:9 halves side by side.
  int w = opts_.mirror ? 1600 : kEyeWidth, h = opts_.mirror ? 450 : kEyeHeight;
  window_ = engine::platform::SdlWindow::Open("stackfall", w, h, err);
  if (!window_) {
    std::cerr << "stackfall: no window (" << err << "); running headless\n";
    return false;
  }
  auto b = engine::gl::GlRenderBackend::Create(err);
  if (!b) {
    std::cerr << NullBackendLine(err) << "\n";
    window_.reset();
    return false;
  }
  backend_ = b.get();
  backend_->SetEyeLayout(opts_.mirror ? engine::gl::EyeLayout::SideBySide : engine::gl::EyeLayout::Centre);
  world.GetSubsystem<engine::render::RenderSystem>().SetBackend(std::move(b));
  engine::render::Screen::SetResolution(kEyeWidth, kEyeHeight);
  events_.key = [this](engine::KeyCode k, bool down) { OnKey(k, down); };
  events_.mouseButton = [this](engine::MouseButton b2, bool down) { OnButton(b2, down); };
  events_.mouseMotion = [this](float dx, float dy) {
    // The game's "Mouse X" / "Mouse Y" (the desktop tools' mouse-look) as well as the simulated head's aim.
    engine::InputSystem::Current().state().AddMouseMotion(dx * engine::kMouseAxisPerPixel,
                                                          -dy * engine::kMouseAxisPerPixel);
    mapping_.OnMouseMotion(engine::xr::XrSystem::Current().devices(), dx * kDegreesPerPixel, -dy * kDegreesPerPixel);
  };
  events_.close = [this] { closed_ = true; };
  start_ = next_ = std::chrono::steady_clock::now();
  return true;
}

void WindowDriver::OnKey(engine::KeyCode key, bool down) {
  engine::InputSystem::Current().state().SetKey(key, down);
  mapping_.OnKey(engine::xr::XrSystem::Current().devices(), key, down);
}

void WindowDriver::OnButton(engine::MouseButton b, bool down) {
  if (b == engine::MouseButton::Left && down) ++leftClicks_;
  engine::InputSystem::Current().state().SetMouseButton(b, down);
  mapping_.OnMouseButton(engine::xr::XrSystem::Current().devices(), b, down);
}

bool WindowDriver::BeforeFrame() {
  // The cursor as the game last set it (HideCursor, FPSCamera): plain state that only the window acts on.
  const engine::InputState& input = engine::InputSystem::Current().state();
  window_->ApplyCursor(input.cursorVisible, input.lockState);
  window_->Poll(events_);
  return !closed_;
}

void WindowDriver::AfterFrame() {
  backend_->Present(window_->width(), window_->height());
  window_->Swap();
  ++frames_;
  // Wall-clock pacing to the headset's refresh; the simulation's step stays the fixed frame time.
  float hz = engine::xr::XrSystem::Current().devices().headset().refreshRate;
  // A rate of 1 Hz or less, zero included, falls back to 72, which also keeps the division below
  // finite.
  if (hz <= 1.0f) hz = 72.0f;
  // The deadline advances from the previous deadline and not from the current time, so small
  // oversleeps don't add up. At 72 Hz each step is about 13.9 ms.
  next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / hz));
  auto now = std::chrono::steady_clock::now();
  // A frame that ran long is not made up for by rushing the next ones.
  if (next_ < now) next_ = now;
  std::this_thread::sleep_until(next_);
}

void WindowDriver::Report(nlohmann::json& report) const {
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  report["window"] = {{"frames", frames_},
                      {"framesPerSecond", secs > 0 ? frames_ / secs : 0.0},
                      {"leftClicks", leftClicks_},
                      {"closed", closed_},
                      {"videoDriver", window_ ? window_->driver() : driverName_}};
}

}  // namespace stackfall
