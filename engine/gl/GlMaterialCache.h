#pragma once
// Implemented: what each material asks of the pipeline (GlDrawState and
// GlMaterialValues), read from its named properties once and again only after
// the material's version changes, so a frame of thousands of renderers does
// no property lookups by name. Its main texture is asked of the texture cache
// once per frame (uploading new pixels). Every 64th frame, entries of
// materials no renderer used in the last 64 frames are dropped.
// Missing: nothing known.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gl/GlDrawState.h"

namespace engine::render {
class Material;
class Texture;
}  // namespace engine::render

namespace engine::gl {

class GlTextureCache;

class GlMaterialCache {
 public:
  struct Entry {
    GlDrawState state;
    GlMaterialValues values;
  };

  /// Starts a frame: every material's texture is looked at again on its first use.
  void BeginFrame() { ++frame_; }
  /// The state and values of m (null: the default white lit material). Only
  /// during a frame; the reference holds until the next call.
  const Entry& Get(const render::Material* m, GlTextureCache& textures);
  static constexpr uint64_t kCollectEvery = 64;
  /// Every kCollectEvery frames, drops the entries no renderer asked for in that
  /// many frames. Call between frames.
  void Collect();

 private:
  struct Slot {
    Entry entry;
    uint64_t version = 0;
    uint64_t frame = 0;
    std::weak_ptr<render::Texture> texture;  // the main texture, asked of the texture cache each frame
    bool textured = false;
  };
  std::unordered_map<const render::Material*, Slot> slots_;
  Entry none_;
  bool noneRead_ = false;
  uint64_t frame_ = 0;
};

}  // namespace engine::gl
