/*
 * Picks and caches baked fonts, and places their laid-out glyphs in space. Get's first use of a
 * file uploads a texture, so it needs a current GL context; EmitText only adds quads and leaves
 * flushing to its caller.
 */
#include "engine/gl/GlFontLibrary.h"

#include "engine/core/Log.h"
#include "engine/gl/GlQuadBatch.h"

namespace engine::gl {

namespace {
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
}

const GlFont* GlFontLibrary::Get(const std::string&, render::FontStyle style) {
  bool bold = style == render::FontStyle::Bold || style == render::FontStyle::BoldAndItalic;
  std::string file = std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  auto it = fonts_.find(file);
  if (it == fonts_.end()) {
    std::string err;
    auto f = GlFont::Load(file, err);
    if (!f) Log::Warning("text is not drawn: " + err);
    // A failed load is stored as null too, so the file is neither read nor warned about again.
    it = fonts_.emplace(file, std::move(f)).first;
  }
  return it->second.get();
}

void EmitText(const TextLayout& layout, const GlFont& font, Vector3 origin, Vector3 ex, Vector3 ey, Color color,
              GlQuadBatch& batch) {
  for (const GlyphQuad& g : layout.quads) {
    // The axes carry scale as well as direction: with ex = (0.1, 0, 0), x = 20 lands 2 units from
    // origin.
    const Vector3 q[4] = {origin + ex * g.x0 + ey * g.y0, origin + ex * g.x0 + ey * g.y1,
                          origin + ex * g.x1 + ey * g.y1, origin + ex * g.x1 + ey * g.y0};
    batch.Quad(font.texture(), true, q, {g.s0, g.t0}, {g.s1, g.t1}, color);
  }
}

}  // namespace engine::gl
