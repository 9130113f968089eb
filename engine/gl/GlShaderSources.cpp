#include "engine/gl/GlShaderSources.h"

namespace engine::gl::sources {

// One instance per renderer: its model matrix, colour, texture offset and
// scale, and emission, so that thousands of blocks of one mesh are one draw.
// The light is worked out per vertex: a directional light with an ambient
// term that runs from the ground's colour below to the sky's above (so faces
// turned from the sun still read), and far surfaces fading a little towards
// the horizon colour for depth. The software rasteriser shades a frame's
// million pixels on its threads, and a block's faces are flat anyway, so the
// fragment stage keeps only the texture and one multiply-add:
//   colour = texture * vScale + vOffset (alpha: texture alpha * vScale alpha).
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvST;
layout(location = 9) in vec4 iEmission;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uFogDistance;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
out vec2 vUv;
out vec4 vScale;
out vec3 vOffset;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vUv = aUv * iUvST.xy + iUvST.zw;
  if (uLit == 1) {
    vec3 n = normalize(mat3(m) * aNormal);
    float d = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float f = clamp(length(w.xyz - uEye) / uFogDistance, 0.0, 1.0);
    float fog = f * f * 0.6;
    vScale = vec4(iColor.rgb * (ambient + uLightColor * d) * (1.0 - fog), iColor.a);
    vOffset = iEmission.rgb * (1.0 - fog) + uFogColor * fog;
  } else {
    vScale = iColor;
    vOffset = vec3(0.0);
  }
  gl_Position = uViewProj * w;
}
)";

// Variants by define: TEXTURED samples the main texture (an untextured
// material skips the fetch), ALPHA_TEST may drop fragments. Only the
// alpha-tested one discards: a shader that can discard keeps the rasteriser
// from testing depth before shading.
const char* const kMeshFragment = R"(
in vec2 vUv;
in vec4 vScale;
in vec3 vOffset;
uniform sampler2D uTex;
uniform float uPremultiply;
uniform float uCutoff;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 t = texture(uTex, vUv);
  vec4 c = vec4(t.rgb * vScale.rgb + vOffset, t.a * vScale.a);
#else
  vec4 c = vec4(vScale.rgb + vOffset, vScale.a);
#endif
#ifdef ALPHA_TEST
  if (c.a < uCutoff) discard;
#endif
  c.rgb *= mix(1.0, c.a, uPremultiply);
  fragColor = c;
}
)";

const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// uAlphaTex: the texture is a one-channel coverage map (the font atlas, the
// round particle), which shapes the vertex colour's alpha.
const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaTex;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  fragColor = uAlphaTex == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
  if (fragColor.a <= 0.0) discard;
}
)";

// The sky's grid over the view at the far plane: each corner's view
// direction picks the sky (zenith to horizon) or the ground's colour, and the
// rasteriser blends the corners' colours across each cell.
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
void main() {
  vec4 nearP = uInvViewProj * vec4(aCorner, -1.0, 1.0);
  vec4 farP = uInvViewProj * vec4(aCorner, 1.0, 1.0);
  float y = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w).y;
  vColor = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.6)) : mix(uHorizon, uGround, clamp(-y * 8.0, 0.0, 1.0));
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

}  // namespace engine::gl::sources
