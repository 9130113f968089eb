/*
 * Turns canvas hierarchies into textured quads and glyphs for one shared batch. DrawScreen and
 * DrawWorld each set the blend and depth state, begin the batch with their projection, and build a
 * Frame for each canvas they accept. DrawTree then walks the canvas's objects and DrawGraphic
 * emits each enabled graphic. The Frame and root_ must describe the same canvas, as corners pass
 * through both. The batch is flushed before the blend and depth-write state is put back.
 */
#include "engine/gl/GlCanvasPass.h"

#include <epoxy/gl.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlFontLibrary.h"
#include "engine/gl/GlQuadBatch.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::gl {

namespace {
// The element's corners (bottom-left, top-left, top-right, bottom-right) in
// target space and its rect size in canvas units.
struct Corners {
  Vector3 c[4];
  float w = 0, h = 0;
};

// With a rect transform, the corners go from world to root-local to target space; without one, the
// given canvas rect is used. Both branches keep the same corner order, which the fill code depends
// on. The size stays in canvas units, so any scaling shows only in the distance between corners.
Corners ElementCorners(const ui::Graphic& g, const Matrix4x4& toTarget, const Matrix4x4& rootInverse, float x0,
                       float y0, float rw, float rh) {
  Corners out;
  if (const ui::RectTransform* rt = g.rectTransform()) {
    Vector3 world[4];
    rt->GetWorldCorners(world);
    for (int i = 0; i < 4; ++i) out.c[i] = toTarget.MultiplyPoint3x4(rootInverse.MultiplyPoint3x4(world[i]));
    Rect r = rt->rect();
    out.w = r.width;
    out.h = r.height;
  } else {
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y0 + rh, 0}, {x0 + rw, y0 + rh, 0}, {x0 + rw, y0, 0}};
    for (int i = 0; i < 4; ++i) out.c[i] = toTarget.MultiplyPoint3x4(local[i]);
    out.w = rw;
    out.h = rh;
  }
  return out;
}

// Does not clamp t; a value outside 0 to 1 lands beyond a or b.
Vector3 Lerp3(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
}  // namespace

void GlCanvasPass::DrawScreen(const std::vector<ui::Canvas*>& canvases, int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Maps pixels with the origin at the bottom-left to clip space. In an 800 x 600 view, pixel (0,
  // 0) moves to (-400, -300), the lower left corner of the orthographic box.
  batch_.Begin(render::CameraMath::Orthographic(height * 0.5f, float(width) / float(height), -1, 1) *
                   Matrix4x4::Translate({-width * 0.5f, -height * 0.5f, 0}),
               stats_);
  for (ui::Canvas* cv : canvases) {
    if (cv->renderMode == ui::RenderMode::WorldSpace) continue;
    // A zero or negative scale counts as 1, which also keeps the divisions below valid. At scale
    // 2, a view 1920 pixels wide is 960 canvas units.
    float s = cv->scaleFactor > 0 ? cv->scaleFactor : 1.0f;
    Frame f;
    f.w = float(width) / s;
    f.h = float(height) / s;
    // A root without a rect transform is laid out as one with the default
    // centred pivot would be, so children place the same either way.
    f.x0 = -f.w * 0.5f;
    f.y0 = -f.h * 0.5f;
    // Only the origin comes from the rect; the size stays that of the view. With an origin of -480
    // and scale 2, local x -480 lands on pixel 0 and 480 on pixel 1920.
    if (auto* rt = cv->GetComponent<ui::RectTransform>()) {
      Rect r = rt->rect();
      f.x0 = r.x;
      f.y0 = r.y;
    }
    // Root-local canvas units to pixels from the bottom-left.
    f.toTarget = Matrix4x4::Scale({s, s, 1}) * Matrix4x4::Translate({-f.x0, -f.y0, 0});
    root_ = cv->transform()->worldToLocalMatrix();
    DrawTree(cv->transform(), f);
  }
  batch_.Flush();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlCanvasPass::DrawWorld(const std::vector<ui::Canvas*>& canvases, int cullingMask, const Matrix4x4& viewProj) {
  glEnable(GL_DEPTH_TEST);
  // Scene depth can hide the canvas, but its elements write none, so overlapping elements in one
  // plane do not reject each other.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  batch_.Begin(viewProj, stats_);
  for (ui::Canvas* cv : canvases) {
    if (cv->renderMode != ui::RenderMode::WorldSpace) continue;
    int layer = cv->gameObject()->layer();
    // Layer 5 is drawn only if the mask has bit 5 (value 32). A layer outside 0 to 31 has no bit
    // to shift to and is not filtered.
    if (layer >= 0 && layer < 32 && !(cullingMask & (1 << layer))) continue;
    Frame f;
    if (auto* rt = cv->GetComponent<ui::RectTransform>()) {
      Rect r = rt->rect();
      f.x0 = r.x;
      f.y0 = r.y;
      f.w = r.width;
      f.h = r.height;
    }
    // Paired with root_, this takes world corners to local space and back, so ElementCorners
    // serves both kinds of canvas unchanged.
    f.toTarget = cv->transform()->localToWorldMatrix();
    root_ = cv->transform()->worldToLocalMatrix();
    DrawTree(cv->transform(), f);
  }
  batch_.Flush();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// An inactive or destroyed object cuts off its whole subtree. Its own graphics are emitted before
// its children's, so children paint over parents and later siblings over earlier ones.
void GlCanvasPass::DrawTree(const Transform* t, const Frame& f) {
  const GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->isDestroyed()) return;
  for (const auto& c : go->components())
    if (auto* g = dynamic_cast<const ui::Graphic*>(c.get()); g && g->enabled()) DrawGraphic(*g, f);
  for (const Transform* child : t->children()) DrawTree(child, f);
}

void GlCanvasPass::DrawGraphic(const ui::Graphic& g, const Frame& f) {
  Color color = g.color;
  // Replaces the colour's own alpha; at zero or below, nothing is emitted.
  color.a = g.EffectiveAlpha();
  if (color.a <= 0.0f) return;
  Corners k = ElementCorners(g, f.toTarget, root_, f.x0, f.y0, f.w, f.h);
  if (auto* raw = dynamic_cast<const ui::RawImage*>(&g)) {
    Rect uv = raw->uvRect;
    batch_.Quad(textures_.Get(raw->texture), false, k.c, {uv.x, uv.y}, {uv.xMax(), uv.yMax()}, color);
  } else if (auto* img = dynamic_cast<const ui::Image*>(&g)) {
    // Without a sprite, the white texture leaves just the image's colour.
    unsigned tex = textures_.white();
    Rect uv{0, 0, 1, 1};
    if (img->sprite) {
      tex = textures_.Get(img->sprite->texture());
      uv = img->sprite->uvRect();
    }
    Vector3 q[4] = {k.c[0], k.c[1], k.c[2], k.c[3]};
    Vector2 uv0{uv.x, uv.y}, uv1{uv.xMax(), uv.yMax()};
    float fill = img->fillAmount();
    if (img->type == ui::ImageType::Filled && img->fillMethod == ui::FillMethod::Horizontal) {
      bool fromLeft = img->fillOrigin == 0;
      if (fromLeft) {
        // Moves the right edge and its texture coordinate together, so the picture is cropped, not
        // squeezed. At fill 0.25, a 200-unit image ends at 50 and u runs from 0 to 0.25.
        q[2] = Lerp3(k.c[1], k.c[2], fill);
        q[3] = Lerp3(k.c[0], k.c[3], fill);
        uv1.x = uv0.x + (uv1.x - uv0.x) * fill;
      } else {
        q[1] = Lerp3(k.c[2], k.c[1], fill);
        q[0] = Lerp3(k.c[3], k.c[0], fill);
        // Filling from the right keeps the far end of the texture: at 0.25, u runs from 0.75 to 1.
        uv0.x = uv1.x - (uv1.x - uv0.x) * fill;
      }
    } else if (img->type == ui::ImageType::Filled && img->fillMethod == ui::FillMethod::Vertical) {
      bool fromBottom = img->fillOrigin == 0;
      if (fromBottom) {
        q[1] = Lerp3(k.c[0], k.c[1], fill);
        q[2] = Lerp3(k.c[3], k.c[2], fill);
        uv1.y = uv0.y + (uv1.y - uv0.y) * fill;
      } else {
        q[0] = Lerp3(k.c[1], k.c[0], fill);
        q[3] = Lerp3(k.c[2], k.c[3], fill);
        uv0.y = uv1.y - (uv1.y - uv0.y) * fill;
      }
    }
    // The fill amount matters only to Filled images; other types are drawn even when it is 0.
    if (fill > 0.0f || img->type != ui::ImageType::Filled) batch_.Quad(tex, false, q, uv0, uv1, color);
  } else if (auto* txt = dynamic_cast<const ui::Text*>(&g)) {
    // The size check also protects the divisions by k.w and k.h below.
    if (txt->text.empty() || k.w <= 0 || k.h <= 0) return;
    const GlFont* font = fonts_.Get(txt->font, txt->fontStyle);
    if (!font) return;
    int a = static_cast<int>(txt->alignment);
    // Reads the alignment as a 3 x 3 grid, row by row from the top. Value 5 is column 2, row 1,
    // giving fx 1 (right) and fy 0.5 (middle), so the enumerator order matters.
    float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
    bool wrap = txt->horizontalOverflow == ui::HorizontalWrapMode::Wrap;
    // Tags are removed before layout so they take up no width.
    std::string s = txt->supportRichText ? GlFont::StripTags(txt->text) : txt->text;
    TextLayout layout = font->Layout(s, float(txt->fontSize), txt->lineSpacing, wrap ? k.w : 0, a % 3);
    if (txt->verticalOverflow == ui::VerticalWrapMode::Truncate) {
      // Layout y is 0 at the top and falls below zero. In a box 40 high, a glyph with y0 at -41 is
      // dropped and one at -40 stays.
      std::erase_if(layout.quads, [&](const GlyphQuad& q) { return q.y0 < -k.h - 1e-3f; });
    }
    // Target-space steps for one canvas unit along the box's edges, so text follows the element's
    // scale and rotation.
    Vector3 ex = (k.c[3] - k.c[0]) * (1.0f / k.w), ey = (k.c[1] - k.c[0]) * (1.0f / k.h);
    // Wrapped text was already aligned within the box width. Otherwise the block is shifted: 80
    // wide in a box of 200, centred, moves 60.
    float shift = wrap ? 0.0f : (k.w - layout.width) * fx;
    // Height of the text's top above the box's bottom edge: a block 40 high, centred in a box of
    // 100, starts at 70.
    float top = k.h - (k.h - layout.height) * fy;
    EmitText(layout, *font, k.c[0] + ex * shift + ey * top, ex, ey, color, batch_);
  }
}

}  // namespace engine::gl
