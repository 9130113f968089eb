/*
 * Keeps one table of shaders for the whole run, filled with the built-in ones the first time a
 * lookup or a registration needs it. FindQuiet, Find and Register all reach it through Shaders(),
 * and the pointers they return lead to entries that are never removed.
 */
#include "engine/render/Shader.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

ShaderProperties StandardDefaults() {
  ShaderProperties p;
  p.colors = {{"_Color", Color::white()}, {"_EmissionColor", Color::black()}};
  // "_Mode" 0 is StandardBlendMode::Opaque and the ints below agree with it: source factor 1 and
  // destination factor 0 replace what was drawn before, with depth writes on.
  p.floats = {{"_Glossiness", 0.5f}, {"_GlossMapScale", 1.0f},     {"_Metallic", 0.0f},  {"_Cutoff", 0.5f},
              {"_BumpScale", 1.0f},  {"_OcclusionStrength", 1.0f}, {"_Parallax", 0.02f}, {"_Mode", 0.0f}};
  // Blend factors as the drawing back end reads them: One 1, Zero 0, SrcAlpha 5, OneMinusSrcAlpha 10.
  p.ints = {{"_SrcBlend", 1}, {"_DstBlend", 0}, {"_ZWrite", 1}};
  p.textures = {"_MainTex", "_BumpMap", "_EmissionMap", "_MetallicGlossMap", "_OcclusionMap", "_DetailAlbedoMap"};
  return p;
}

ShaderProperties ColorAndTexture(bool withTexture) {
  ShaderProperties p;
  p.colors = {{"_Color", Color::white()}};
  if (withTexture) p.textures = {"_MainTex"};
  return p;
}

ShaderProperties InterfaceDefaults() {
  ShaderProperties p = ColorAndTexture(true);
  // Assigning the whole map loses nothing, because ColorAndTexture fills only colors and textures.
  p.ints = {{"_StencilComp", 8},        {"_Stencil", 0},           {"_StencilOp", 0},
            {"_StencilWriteMask", 255}, {"_StencilReadMask", 255}, {"_ColorMask", 15}};
  return p;
}

using Table = std::map<std::string, std::unique_ptr<Shader>>;

// Assigning to a slot destroys the shader already in it, so this serves only the first fill;
// Register must not use it.
void Add(Table& t, const Shader& s) { t[s.name()] = std::make_unique<Shader>(s); }

Table& Shaders() {
  static Table t = [] {
    Table b;
    Add(b, Shader("Standard", RenderQueue::Geometry, StandardDefaults()));
    Add(b, Shader("Unlit/Color", RenderQueue::Geometry, ColorAndTexture(false)));
    Add(b, Shader("Unlit/Texture", RenderQueue::Geometry, ColorAndTexture(true)));
    Add(b, Shader("UI/Default", RenderQueue::Transparent, InterfaceDefaults()));
    Add(b, Shader("Sprites/Default", RenderQueue::Transparent, ColorAndTexture(true)));
    Add(b, Shader("Particles/Standard Unlit", RenderQueue::Transparent, ColorAndTexture(true)));
    Add(b, Shader("GUI/Text Shader", RenderQueue::Transparent, ColorAndTexture(true)));
    return b;
  }();
  return t;
}

}  // namespace

const Shader* Shader::FindQuiet(const std::string& name) {
  auto& t = Shaders();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second.get();
}

const Shader* Shader::Find(const std::string& name) {
  const Shader* s = FindQuiet(name);
  if (!s) Log::Warning("Shader::Find: no shader named \"" + name + "\" is registered");
  return s;
}

const Shader* Shader::Register(const Shader& shader) {
  auto& t = Shaders();
  auto it = t.find(shader.name());
  if (it == t.end())
    it = t.emplace(shader.name(), std::make_unique<Shader>(shader)).first;
  else
    *it->second = shader;
  // The shader sits behind a unique_ptr and is replaced by assignment, so a name keeps the same
  // address before and after.
  return it->second.get();
}

}  // namespace engine::render
