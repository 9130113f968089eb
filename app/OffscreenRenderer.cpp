/*
 * Starts an EGL context and then the OpenGL back end, hands the back end to the world's
 * RenderSystem, and drops the context again if the second step fails.
 */
#include "app/OffscreenRenderer.h"

#include <iostream>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace stackfall {

std::string NullBackendLine(const std::string& why) {
  return "stackfall: OpenGL cannot start (" + why + "); running on the null back end, nothing is drawn";
}

OffscreenRenderer::OffscreenRenderer(engine::World& world) : world_(world) {
  context_ = engine::gl::EglContext::Create(failure_);
  if (context_) {
    auto b = engine::gl::GlRenderBackend::Create(failure_);
    if (b) {
      // The raw pointer is taken before the move below, which leaves b empty.
      backend_ = b.get();
      world_.GetSubsystem<engine::render::RenderSystem>().SetBackend(std::move(b));
      return;
    }
    context_.reset();
  }
  std::cerr << NullBackendLine(failure_) << "\n";
}

OffscreenRenderer::~OffscreenRenderer() {
  if (backend_) world_.GetSubsystem<engine::render::RenderSystem>().SetBackend(nullptr);
}

}  // namespace stackfall
