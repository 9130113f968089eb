#pragma once
// Implemented: interface canvases. Screen-space canvases (overlay, and
// camera ones drawn the same way) go over each eye view in their sorting
// order, in screen pixels; world-space canvases are drawn in the world by
// every camera whose culling mask has their layer, after the transparent
// meshes, depth-tested. Elements draw in hierarchy order: raw images
// (texture, render texture or plain colour, with their uv rect), images
// (sprite, filled horizontally or vertically), texts (font, size, style,
// anchor, line spacing, wrapping, truncation), each tinted by its colour
// with the canvas groups' alpha. An element without a rect transform fills
// its canvas (the full-screen effect images are such).
// Missing: masks, radial fills, sliced and tiled images (drawn whole),
// best-fit text, preserveAspect.
#include <vector>

#include "engine/gl/GlFrameStats.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
class Transform;
namespace ui {
class Canvas;
class Graphic;
}  // namespace ui
}  // namespace engine

namespace engine::gl {

class GlFontLibrary;
class GlQuadBatch;
class GlTextureCache;

class GlCanvasPass {
 public:
  GlCanvasPass(GlQuadBatch& batch, GlTextureCache& textures, GlFontLibrary& fonts)
      : batch_(batch), textures_(textures), fonts_(fonts) {}

  /// Where the draws are counted (null: nowhere).
  void SetStats(GlFrameStats* s) { stats_ = s; }
  /// Draws the screen-space canvases over a view of width x height pixels.
  void DrawScreen(const std::vector<ui::Canvas*>& canvases, int width, int height);
  /// Draws the world-space canvases on layers in cullingMask.
  void DrawWorld(const std::vector<ui::Canvas*>& canvases, int cullingMask, const Matrix4x4& viewProj);

 private:
  struct Frame {
    Matrix4x4 toTarget;                  // root-local point to target space (pixels or world)
    float x0 = 0, y0 = 0, w = 0, h = 0;  // the root canvas rect, root-local
  };
  void DrawTree(const Transform* t, const Frame& f);
  void DrawGraphic(const ui::Graphic& g, const Frame& f);
  GlQuadBatch& batch_;
  GlTextureCache& textures_;
  GlFontLibrary& fonts_;
  GlFrameStats* stats_ = nullptr;
  Matrix4x4 root_;  // world to the current root canvas's local space
};

}  // namespace engine::gl
