/*
 * Turns a blend mode into the properties, keywords and render queue of a "Standard" material, and
 * reads the mode back from "_Mode". Each switch sets every one of these values, so the result does
 * not depend on the mode the material had before.
 */
#include "engine/render/StandardShader.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace engine::render {
namespace {
constexpr int kBlendZero = 0, kBlendOne = 1, kBlendSrcAlpha = 5, kBlendOneMinusSrcAlpha = 10;
}

bool SetStandardBlendMode(Material& m, StandardBlendMode mode) {
  if (!m.shader() || m.shader()->name() != "Standard") {
    Log::Warning("SetStandardBlendMode: material \"" + m.name() + "\" uses shader \"" +
                 (m.shader() ? m.shader()->name() : std::string("none")) + "\", not \"Standard\"; nothing changed");
    return false;
  }
  m.SetFloat("_Mode", static_cast<float>(static_cast<int>(mode)));
  // Cleared before the switch, since each mode enables at most one: going from Fade to Cutout
  // would otherwise leave _ALPHABLEND_ON set.
  m.DisableKeyword("_ALPHATEST_ON");
  m.DisableKeyword("_ALPHABLEND_ON");
  m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  switch (mode) {
    case StandardBlendMode::Opaque:
      m.SetInt("_SrcBlend", kBlendOne);
      m.SetInt("_DstBlend", kBlendZero);
      m.SetInt("_ZWrite", 1);
      // -1 hands the choice back to the shader, whose queue is 2000 for the built-in "Standard".
      m.SetRenderQueue(-1);
      break;
    case StandardBlendMode::Cutout:
      m.SetInt("_SrcBlend", kBlendOne);
      m.SetInt("_DstBlend", kBlendZero);
      m.SetInt("_ZWrite", 1);
      m.EnableKeyword("_ALPHATEST_ON");
      m.SetRenderQueue(RenderQueue::AlphaTest);
      break;
    case StandardBlendMode::Fade:
      // At alpha 0.25 the result is a quarter of the object's colour plus three quarters of what
      // lies behind it.
      m.SetInt("_SrcBlend", kBlendSrcAlpha);
      m.SetInt("_DstBlend", kBlendOneMinusSrcAlpha);
      m.SetInt("_ZWrite", 0);
      m.EnableKeyword("_ALPHABLEND_ON");
      m.SetRenderQueue(RenderQueue::Transparent);
      break;
    case StandardBlendMode::Transparent:
      // The source is added in full because its colour is expected to be multiplied by alpha
      // already; at alpha 0.25 three quarters of the background still remain.
      m.SetInt("_SrcBlend", kBlendOne);
      m.SetInt("_DstBlend", kBlendOneMinusSrcAlpha);
      m.SetInt("_ZWrite", 0);
      m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
      m.SetRenderQueue(RenderQueue::Transparent);
      break;
  }
  return true;
}

StandardBlendMode GetStandardBlendMode(const Material& m) {
  if (!m.HasProperty("_Mode")) return StandardBlendMode::Opaque;
  // The cast drops the fraction, so 2.7 reads as Fade, while 4 is out of range and reads as
  // Opaque.
  int v = static_cast<int>(m.GetFloat("_Mode"));
  return v >= 0 && v <= 3 ? static_cast<StandardBlendMode>(v) : StandardBlendMode::Opaque;
}

std::optional<StandardBlendMode> StandardBlendModeFromName(const std::string& name) {
  if (name == "Opaque") return StandardBlendMode::Opaque;
  if (name == "Cutout") return StandardBlendMode::Cutout;
  if (name == "Fade") return StandardBlendMode::Fade;
  if (name == "Transparent") return StandardBlendMode::Transparent;
  return std::nullopt;
}

}  // namespace engine::render
