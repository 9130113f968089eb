/*
 * Keeps the GL copies of the engine's textures, keyed by address, and makes them on first use. Get
 * uploads a plain texture again when its version changes and passes a render texture on to Target,
 * which keeps a framebuffer of matching size. Such a target may have two textures: color, which is
 * drawn into, and shown, which is sampled and brought up to date by Publish. Entries hold their
 * source weakly, so Collect has to run for the GL objects of dead textures to be freed before the
 * cache itself goes.
 */
#include "engine/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine::gl {

namespace {
void Sampling(const render::Texture& t, bool mipmaps) {
  GLint wrap = t.wrapMode == render::TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
               : t.wrapMode == render::TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                               : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  bool point = t.filterMode == render::FilterMode::Point;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  GLint minf = point ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minf);
}
}  // namespace

GlTextureCache::GlTextureCache() {
  copies_ = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
  // Stands in for a missing or empty texture: sampling white leaves the colour it is multiplied
  // with unchanged.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const unsigned char px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [k, e] : entries_) {
    Free(e.target);
    if (e.id) glDeleteTextures(1, &e.id);
  }
  glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::Get(const std::shared_ptr<render::Texture>& t) {
  if (!t) return white_;
  if (auto rt = std::dynamic_pointer_cast<render::RenderTexture>(t)) return Target(rt).shown;
  auto* t2 = dynamic_cast<render::Texture2D*>(t.get());
  if (!t2 || t2->width() <= 0 || t2->height() <= 0) return white_;
  Entry& e = entries_[t.get()];
  // A new texture can be allocated at a dead one's address. The weak source tells them apart, so
  // the old upload is not returned for the new texture.
  if (e.source.lock() != t) {
    if (e.id) glDeleteTextures(1, &e.id);
    e = Entry{};
    e.source = t;
  }
  if (e.id && e.version == t2->version()) return e.id;
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t2->rgba().data());
  // Only Trilinear gets mipmaps, built again after each upload because glTexImage2D replaced level
  // 0 alone.
  bool mip = t2->filterMode == render::FilterMode::Trilinear;
  if (mip) glGenerateMipmap(GL_TEXTURE_2D);
  Sampling(*t2, mip);
  e.version = t2->version();
  return e.id;
}

const GlTarget& GlTextureCache::Target(const std::shared_ptr<render::RenderTexture>& rt) {
  Entry& e = entries_[rt.get()];
  if (e.source.lock() != rt) {
    Free(e.target);
    e = Entry{};
    e.source = rt;
  }
  // A render texture is created on its first use, as drawing into it needs it.
  if (!rt->IsCreated()) rt->Create();
  if (e.target.width != rt->width() || e.target.height != rt->height()) {
    Resize(e.target, rt->width(), rt->height());
    glBindTexture(GL_TEXTURE_2D, e.target.color);
    Sampling(*rt, false);
    // shown is never attached to the framebuffer, so a draw into the target can sample it without
    // reading the texture being written, which GL leaves undefined. Without image copies both
    // names are one texture.
    if (copies_) {
      if (e.target.shown == e.target.color) e.target.shown = 0;
      if (!e.target.shown) glGenTextures(1, &e.target.shown);
      glBindTexture(GL_TEXTURE_2D, e.target.shown);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.target.width, e.target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      Sampling(*rt, false);
      // Must follow Sampling: the copy needs complete textures, and GL's default minifying filter
      // expects mipmaps that neither texture has.
      Publish(e.target);  // the target's contents until a camera draws into it
    } else {
      e.target.shown = e.target.color;
    }
  }
  return e.target;
}

void GlTextureCache::Publish(const GlTarget& t) const {
  // With a single shared texture there is nothing to copy, which also keeps contexts without
  // glCopyImageSubData from reaching the call.
  if (!t.shown || t.shown == t.color) return;
  glCopyImageSubData(t.color, GL_TEXTURE_2D, 0, 0, 0, 0, t.shown, GL_TEXTURE_2D, 0, 0, 0, 0, t.width, t.height, 1);
}

void GlTextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      Free(it->second.target);
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      // erase returns the next entry, so the iterator moves on only in the other branch.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlTextureCache::Resize(GlTarget& t, int width, int height) {
  // One bad side resets both: 0 x 720 becomes 1 x 1, as GL cannot complete a framebuffer of zero
  // size.
  if (width <= 0 || height <= 0) width = height = 1;
  // The objects are made once and only their storage is replaced later, so the ids survive a
  // resize.
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // The default framebuffer is left bound, so a caller in the middle of drawing must bind its own
  // target again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  t.width = width;
  t.height = height;
}

void GlTextureCache::Free(GlTarget& t) {
  if (!t.fbo) return;
  glDeleteFramebuffers(1, &t.fbo);
  // shown may be the same name as color, which is deleted just below. Resetting t at the end makes
  // a second Free do nothing.
  if (t.shown && t.shown != t.color) glDeleteTextures(1, &t.shown);
  glDeleteTextures(1, &t.color);
  glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

}  // namespace engine::gl
