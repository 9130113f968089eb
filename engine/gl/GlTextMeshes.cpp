/*
 * Lays out each visible 3-D text, places it by its anchor and adds its glyphs to the shared quad
 * batch, which is flushed once after the last text.
 */
#include "engine/gl/GlTextMeshes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlFontLibrary.h"
#include "engine/gl/GlQuadBatch.h"
#include "engine/render/TextMesh.h"

namespace engine::gl {

void DrawTextMeshes(const std::vector<render::TextMesh*>& texts, int cullingMask, GlFontLibrary& fonts,
                    GlQuadBatch& batch) {
  for (render::TextMesh* tm : texts) {
    int layer = tm->gameObject()->layer();
    // A layer outside 0 to 31 has no bit in the mask, so its text is drawn for every camera.
    if (layer >= 0 && layer < 32 && !(cullingMask & (1 << layer))) continue;
    if (tm->text.empty()) continue;
    const GlFont* font = fonts.Get(tm->font, tm->fontStyle);
    if (!font) continue;
    float size = float(tm->fontSize > 0 ? tm->fontSize : 13);
    int align = tm->alignment == render::TextAlignment::Center  ? 1
                : tm->alignment == render::TextAlignment::Right ? 2
                                                                : 0;
    // Tags go before the layout, so they add nothing to the width that alignment and anchor use.
    std::string text = tm->richText ? GlFont::StripTags(tm->text) : tm->text;
    TextLayout layout = font->Layout(text, size, tm->lineSpacing, 0, align);
    // The anchor names the point of the text's box that sits at the object's origin.
    int a = static_cast<int>(tm->anchor);
    // Anchors count row by row, three to a row. Anchor 5 gives fx = 1 and fy = 0.5, so a box 8
    // wide and 2 high starts at (-8, 1).
    float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
    float ox = -layout.width * fx, oy = layout.height * fy;
    float unit = tm->characterSize * 0.1f;
    Matrix4x4 m = tm->transform()->localToWorldMatrix();
    Vector3 origin = m.MultiplyPoint3x4({ox * unit, oy * unit, 0});
    Vector3 ex = m.MultiplyVector({unit, 0, 0}), ey = m.MultiplyVector({0, unit, 0});
    EmitText(layout, *font, origin, ex, ey, tm->color, batch);
  }
  batch.Flush();
}

}  // namespace engine::gl
