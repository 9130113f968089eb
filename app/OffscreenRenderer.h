#pragma once
// Drawing without a window: an EGL surfaceless context and the OpenGL back
// end set on the world. When OpenGL cannot start, one line on stderr says so
// and the world keeps the null back end: the run goes on, drawing nothing.
#include <memory>
#include <string>

#include "engine/gl/EglContext.h"
#include "engine/gl/GlRenderBackend.h"

namespace engine {
class World;
}

namespace stackfall {

class OffscreenRenderer {
 public:
  /// Tries to start; check backend() for the outcome. Call before the first frame.
  explicit OffscreenRenderer(engine::World& world);
  /// Takes the back end off the world first: its GL objects go before the context.
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  /// The running back end, or null when OpenGL did not start.
  engine::gl::GlRenderBackend* backend() const { return backend_; }
  /// Why it did not start (empty when it did).
  const std::string& failure() const { return failure_; }

 private:
  engine::World& world_;
  std::unique_ptr<engine::gl::EglContext> context_;
  engine::gl::GlRenderBackend* backend_ = nullptr;
  std::string failure_;
};

/// The one line said when OpenGL cannot start.
std::string NullBackendLine(const std::string& why);

}  // namespace stackfall
