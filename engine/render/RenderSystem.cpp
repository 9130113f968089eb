/*
 * Keeps the enabled cameras in the order they were added and passes itself to the back end on
 * Render. A null back end fills in whenever none is given, so Render needs no null check.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace engine::render {

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> b) {
  backend_ = b ? std::move(b) : std::make_unique<NullRenderBackend>();
}

std::vector<Camera*> RenderSystem::CamerasByDepth() const {
  std::vector<Camera*> out = cameras_;
  // The stable sort keeps enable order among equal depths, and sorting a copy leaves cameras_ in
  // that order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void RenderSystem::Render() { backend_->DrawFrame(*this); }

void RenderSystem::AddCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::RemoveCamera(Camera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

}  // namespace engine::render
