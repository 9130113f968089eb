#include "engine/render/gl/GlShaderSources.h"

namespace engine::render::gl::sources {

// One instance per renderer: its model matrix, colour, texture offset and
// scale, and emission, so that thousands of blocks of one mesh are one draw.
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
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out float vFog;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  // The haze per vertex: one value to pass on instead of a world position.
  float f = clamp(length(w.xyz - uEye) / uFogDistance, 0.0, 1.0);
  vFog = f * f * 0.6;
  vNormal = mat3(m) * aNormal;
  vUv = aUv * iUvST.xy + iUvST.zw;
  vColor = iColor;
  vEmission = iEmission.rgb;
  gl_Position = uViewProj * w;
}
)";

// A directional light with an ambient term that runs from the ground's
// colour below to the sky's above, so faces turned from the sun still read.
// Far surfaces fade a little towards the horizon colour for depth.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in float vFog;
uniform sampler2D uTex;
uniform int uLit;
uniform int uPremultiply;
uniform float uCutoff;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
#ifdef ALPHA_TEST
  // Only the alpha-tested variant may drop fragments: a shader that can
  // discard keeps the rasteriser from testing depth before shading.
  if (c.a < uCutoff) discard;
#endif
  vec3 rgb = c.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float d = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    rgb = c.rgb * (ambient + uLightColor * d) + vEmission;
    rgb = mix(rgb, uFogColor, vFog);
  }
  if (uPremultiply == 1) rgb *= c.a;
  fragColor = vec4(rgb, c.a);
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

// One triangle covering the view at the far plane, drawn after the opaque
// meshes so that only the pixels they left uncovered are shaded; each pixel's
// view direction picks the sky (zenith to horizon) or the ground's colour.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = farP.xyz / farP.w - nearP.xyz / nearP.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  float y = normalize(vDir).y;
  vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.6)) : mix(uHorizon, uGround, clamp(-y * 8.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace engine::render::gl::sources
