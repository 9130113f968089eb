#include "engine/gl/GlMaterialCache.h"

#include "engine/gl/GlTextureCache.h"
#include "engine/render/Material.h"

namespace engine::gl {

const GlMaterialCache::Entry& GlMaterialCache::Get(const render::Material* m, GlTextureCache& textures) {
  if (!m) {
    if (!noneRead_) {
      ReadMaterial(nullptr, textures, none_.state, none_.values);
      noneRead_ = true;
    }
    return none_;
  }
  Slot& s = slots_[m];
  if (s.frame != 0 && s.version == m->version()) {
    if (s.frame != frame_ && s.textured) s.entry.state.texture = textures.Get(s.texture.lock());
    s.frame = frame_;
    return s.entry;
  }
  // New, or changed since it was read (a version is never reused, so an
  // address taken over by another material reads again too).
  ReadMaterial(m, textures, s.entry.state, s.entry.values);
  s.version = m->version();
  s.frame = frame_;
  s.textured = m->HasProperty("_MainTex");
  s.texture = s.textured ? m->GetTexture("_MainTex") : nullptr;
  return s.entry;
}

void GlMaterialCache::Collect() {
  // A walk over every entry each frame costs more than keeping the entries
  // of gone materials a second longer.
  if (frame_ % kCollectEvery != 0) return;
  std::erase_if(slots_, [this](const auto& kv) { return frame_ - kv.second.frame >= kCollectEvery; });
}

}  // namespace engine::gl
