#pragma once
// Implemented: an OpenGL 3.3 core context with no window and no display
// (EGL's surfaceless platform, as Mesa offers it), for off-screen frames,
// screenshots and tests. When EGL_PLATFORM is set, that platform is used.
// Missing: any platform needing a native display (the window brings its own
// context instead).
#include <memory>
#include <string>

namespace engine::gl {

class EglContext {
 public:
  /// A current context, or null with a one-line reason in error. Never aborts:
  /// a missing EGL library or driver is an error like any other.
  static std::unique_ptr<EglContext> Create(std::string& error);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  /// Makes the context current on this thread again.
  bool MakeCurrent();
  /// "vendor / renderer / version" of the driver.
  std::string description() const;

 private:
  EglContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine::gl
