/*
 * Turns a material's named properties into plain state and per-instance values, and later applies
 * that state to GL. ReadMaterial keeps the material's own integer codes; ApplyBlend translates
 * them through Factor and Comparison when a run is drawn. ApplyBlend expects the depth test to be
 * enabled already, as GlMeshPass::Draw does before its runs.
 */
#include "engine/gl/GlDrawState.h"

#include <epoxy/gl.h>

#include "engine/gl/GlTextureCache.h"
#include "engine/render/Material.h"

namespace engine::gl {

namespace {
GLenum Factor(int code) {
  switch (code) {
    case 0:
      return GL_ZERO;
    case 2:
      return GL_DST_COLOR;
    case 3:
      return GL_SRC_COLOR;
    case 4:
      return GL_ONE_MINUS_DST_COLOR;
    case 5:
      return GL_SRC_ALPHA;
    case 6:
      return GL_ONE_MINUS_SRC_COLOR;
    case 7:
      return GL_DST_ALPHA;
    case 8:
      return GL_ONE_MINUS_DST_ALPHA;
    case 9:
      return GL_SRC_ALPHA_SATURATE;
    case 10:
      return GL_ONE_MINUS_SRC_ALPHA;
    default:
      // One (code 1) has no case of its own and lands here, together with unknown codes.
      return GL_ONE;
  }
}

GLenum Comparison(int code) {
  switch (code) {
    case 1:
      return GL_NEVER;
    case 3:
      return GL_EQUAL;
    case 4:
      return GL_LEQUAL;
    case 5:
      return GL_GREATER;
    case 6:
      return GL_NOTEQUAL;
    case 7:
      return GL_GEQUAL;
    case 0:  // disabled: drawn whatever the depth, like Always
    case 8:
      return GL_ALWAYS;
    default:
      // Less (code 2) and unknown codes.
      return GL_LESS;
  }
}
}  // namespace

void ReadMaterial(const render::Material* m, GlTextureCache& textures, GlDrawState& s, GlMaterialValues& v) {
  // Both outputs are reset first, so a reused cache entry keeps nothing from its last read.
  s = GlDrawState{};
  v = GlMaterialValues{};
  s.texture = textures.white();
  if (!m) return;
  const std::string& shader = m->shader() ? m->shader()->name() : std::string();
  // A material without a shader ends up unlit, unlike a null material, which keeps the lit
  // default.
  s.lit = shader == "Standard";
  s.queue = m->renderQueue();
  // HasProperty first: reading a missing property warns, and unlit shaders lack most of these.
  if (m->HasProperty("_Color")) v.color = m->GetColor("_Color");
  if (m->HasProperty("_ZTest")) s.zTest = m->GetInt("_ZTest");
  if (m->HasProperty("_MainTex")) {
    s.texture = textures.Get(m->GetTexture("_MainTex"));
    v.uvScale = m->GetTextureScale("_MainTex");
    v.uvOffset = m->GetTextureOffset("_MainTex");
  }
  if (s.lit) {
    if (m->IsKeywordEnabled("_EMISSION") && m->HasProperty("_EmissionColor"))
      v.emission = m->GetColor("_EmissionColor");
    s.srcBlend = m->HasProperty("_SrcBlend") ? m->GetInt("_SrcBlend") : 1;
    s.dstBlend = m->HasProperty("_DstBlend") ? m->GetInt("_DstBlend") : 0;
    s.zWrite = !m->HasProperty("_ZWrite") || m->GetInt("_ZWrite") != 0;
    // One and Zero give source * 1 + destination * 0, the source itself, so blending can stay off;
    // 5 and 10 turn it on.
    s.blend = !(s.srcBlend == 1 && s.dstBlend == 0);
    s.premultiply = m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
    // A cutoff of 0 or more makes GlMeshPass pick an alpha-test program, so without the keyword it
    // stays at -1.
    if (m->IsKeywordEnabled("_ALPHATEST_ON")) s.cutoff = m->HasProperty("_Cutoff") ? m->GetFloat("_Cutoff") : 0.5f;
  } else if (s.transparent()) {
    // transparent() reads the queue set above: 3000 blends here, 2500 does not.
    s.blend = true;
    s.srcBlend = 5;
    s.dstBlend = 10;
    s.zWrite = false;
  }
}

void ApplyBlend(const GlDrawState& s) {
  if (s.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(Factor(s.srcBlend), Factor(s.dstBlend));
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
  glDepthFunc(Comparison(s.zTest));
}

}  // namespace engine::gl
