#pragma once
// Implemented: what the last frame cost the driver: draw calls, triangles,
// instanced batches, the renderers drawn, the time taken to gather them and to draw the frame. Missing: GPU timings.
namespace engine::gl {

struct GlFrameStats {
  int drawCalls = 0;
  long long triangles = 0;
  /// Renderers drawn as mesh instances.
  int meshInstances = 0;
  /// Cameras drawn (render textures and eyes).
  int cameras = 0;
  /// Milliseconds spent gathering the world's drawables (the rest is the driver's).
  double gatherMs = 0;
  /// Milliseconds the whole of DrawFrame took on the calling thread (gathering,
  /// the driver's vertex work and binning; not the rasteriser's threads).
  double drawMs = 0;
};

}  // namespace engine::gl
