#pragma once
// Implemented: what each material asks of the pipeline (GlDrawState and
// GlMaterialValues), read from its named properties once and again only after
// the material's version changes, so a frame of thousands of renderers does
// no property lookups by name. Its main texture is asked of the texture cache
// once per frame (uploading new pixels). Entries of materials no renderer
// used in a frame are dropped at the frame's end.
// Missing: nothing known.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/GlDrawState.h"

namespace engine::render {
class Material;
class Texture;
}  // namespace engine::render

namespace engine::render::gl {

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
  const Entry& Get(const Material* m, GlTextureCache& textures);
  /// Drops the entries no renderer asked for this frame. Call between frames.
  void Collect();

 private:
  struct Slot {
    Entry entry;
    uint64_t version = 0;
    uint64_t frame = 0;
    std::weak_ptr<Texture> texture;  // the main texture, asked of the texture cache each frame
    bool textured = false;
  };
  std::unordered_map<const Material*, Slot> slots_;
  Entry none_;
  bool noneRead_ = false;
  uint64_t frame_ = 0;
};

}  // namespace engine::render::gl
