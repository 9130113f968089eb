#pragma once
// Implemented: what a material asks of the pipeline — lit ("Standard") or
// unlit, blend factors and depth writes (the "Standard" blend modes' _SrcBlend,
// _DstBlend, _ZWrite; other shaders blend when they draw in the transparent
// queues), the depth comparison (_ZTest, any shader: 8 Always draws on top,
// as a pointer's reticle does), alpha test (_ALPHATEST_ON with _Cutoff),
// premultiplied alpha, render queue, main texture with offset and scale,
// colour and emission.
// Missing: stencil, colour masks, keywords other than those above.
#include <memory>
#include <tuple>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::render {
class Material;
class Texture;
}  // namespace engine::render

namespace engine::gl {

class GlTextureCache;

struct GlDrawState {
  bool lit = true;
  bool blend = false;
  int srcBlend = 1;  // the material's blend factor codes (1 One, 0 Zero, 5 SrcAlpha, 10 OneMinusSrcAlpha ...)
  int dstBlend = 0;
  bool zWrite = true;
  int zTest = 2;  // the comparison's code (1 Never, 2 Less, 3 Equal, 4 LessEqual, ... 8 Always)
  bool premultiply = false;
  float cutoff = -1.0f;  // below it a fragment is dropped (-1: never)
  int queue = 2000;
  unsigned texture = 0;

  /// What batches of instances share.
  auto Key() const {
    return std::tie(queue, lit, blend, srcBlend, dstBlend, zWrite, zTest, premultiply, cutoff, texture);
  }
  bool transparent() const { return queue > 2500; }
};

/// Per-instance values a material gives.
struct GlMaterialValues {
  Color color = Color::white();
  Color emission = Color::clear();
  Vector2 uvScale{1, 1};
  Vector2 uvOffset{0, 0};
};

/// Reads the state and values of a material (null: the default white lit one).
void ReadMaterial(const render::Material* m, GlTextureCache& textures, GlDrawState& state, GlMaterialValues& values);
/// Sets blending, depth writes and the depth comparison for a state.
void ApplyBlend(const GlDrawState& s);

}  // namespace engine::gl
