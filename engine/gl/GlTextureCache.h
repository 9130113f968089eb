#pragma once
// Implemented: GPU copies of 2-D textures (uploaded again when their version
// changes, i.e. after Apply), with their wrap and filter modes; render
// textures as a colour texture plus a depth buffer behind a framebuffer, made
// when first drawn into or sampled and again when resized; a white texture
// for untextured draws; one-channel textures (font atlas, particle dot).
// Render textures are sampled from a copy made right after they are drawn.
// Copies of textures that are gone are freed at the frame's end.
// Missing: half-float, depth-only and R8 render texture formats (all draw as
// RGBA8), anti-aliased render textures, compressed formats.
#include <memory>
#include <unordered_map>

namespace engine::render {
class Texture;
class RenderTexture;
}  // namespace engine::render

namespace engine::gl {

struct GlTarget {
  unsigned fbo = 0;
  unsigned color = 0;
  unsigned depth = 0;
  /// What draws that sample a render texture read: a copy of color made after
  /// each camera that draws into it (color itself where copies are not to be had).
  unsigned shown = 0;
  int width = 0;
  int height = 0;
};

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  /// The texture to sample for t (white when t is null or has no pixels).
  unsigned Get(const std::shared_ptr<render::Texture>& t);
  /// The framebuffer a camera with this target draws into.
  const GlTarget& Target(const std::shared_ptr<render::RenderTexture>& rt);
  /// Copies what a camera drew into t to the texture that draws sample. Call
  /// after each camera with a target. The software rasteriser finishes every
  /// scene that drew into a texture before a draw may sample it, stalling
  /// this thread in the middle of the eye's view; a copy made as soon as the
  /// texture is drawn waits only for that small scene.
  void Publish(const GlTarget& t) const;
  unsigned white() const { return white_; }
  /// Frees the copies of textures no longer alive. Call between frames.
  void Collect();

  /// A framebuffer of a given size (the eye view); kept and resized as needed.
  static void Resize(GlTarget& t, int width, int height);
  static void Free(GlTarget& t);

 private:
  struct Entry {
    std::weak_ptr<render::Texture> source;
    unsigned id = 0;
    unsigned long long version = ~0ull;
    GlTarget target;
  };
  unsigned white_ = 0;
  bool copies_ = false;  // glCopyImageSubData is there
  std::unordered_map<const render::Texture*, Entry> entries_;
};

}  // namespace engine::gl
