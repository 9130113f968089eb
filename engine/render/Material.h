#pragma once
// A material: a shader plus named colour, float, integer and texture
// properties (each texture with an offset and a scale), shader keywords and
// a render queue. Materials loaded from assets are shared: every renderer
// that names the file holds the same object, so an edit reaches them all.
// A renderer's own copy comes from Renderer::material() (made on first access).
//
// Asset file (assets/materials/*.json):
//   {"shader": "Standard", "blendMode": "Fade", "renderQueue": 3000,
//    "colors": {"_Color": [1, 1, 1, 0.5]}, "floats": {"_Glossiness": 0.2}, "ints": {"_ZWrite": 0},
//    "textures": {"_MainTex": {"texture": "textures/x.png", "offset": [0, 0], "scale": [1, 1]}},
//    "keywords": ["_EMISSION"]}
// Every key but "shader" is optional.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine::render {

class Material {
 public:
  /// Scene files name a material as {"material": "materials/x.json"}.
  static constexpr const char* kAssetKind = "material";

  /// A material of shader (null means "Standard") with the shader's default properties.
  explicit Material(const Shader* shader = nullptr);
  /// A copy of every property, keyword and the queue (what a renderer's own material is);
  /// the copy has no asset path.
  Material(const Material& other);
  Material& operator=(const Material& other) = default;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  /// The file this material was loaded from (empty for materials made in code and copies).
  const std::string& assetPath() const { return assetPath_; }

  const Shader* shader() const { return shader_; }
  /// Switches shader; properties already set are kept, the new shader's missing defaults added.
  void SetShader(const Shader* s);

  /// The queue it draws in: its own if set, else the shader's.
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
  /// -1 goes back to the shader's queue.
  void SetRenderQueue(int q) {
    renderQueue_ = q < 0 ? -1 : q;
    Touch();
  }

  // Properties by name. Setting a property the shader does not declare adds it.
  // Reading one the material does not have gives zero (black, null) and warns once
  // per material and name, since it is nearly always a misspelt name.
  bool HasProperty(const std::string& name) const;
  Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, Color c) {
    colors_[name] = c;
    Touch();
  }
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float v) {
    floats_[name] = v;
    Touch();
  }
  int GetInt(const std::string& name) const;
  void SetInt(const std::string& name, int v) {
    ints_[name] = v;
    Touch();
  }
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    textures_[name].texture = std::move(t);
    Touch();
  }
  Vector2 GetTextureOffset(const std::string& name) const;
  void SetTextureOffset(const std::string& name, Vector2 offset) {
    textures_[name].offset = offset;
    Touch();
  }
  Vector2 GetTextureScale(const std::string& name) const;
  void SetTextureScale(const std::string& name, Vector2 scale) {
    textures_[name].scale = scale;
    Touch();
  }

  /// "_Color" and "_MainTex" shorthands.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

  void EnableKeyword(const std::string& k) {
    keywords_.insert(k);
    Touch();
  }
  void DisableKeyword(const std::string& k) {
    keywords_.erase(k);
    Touch();
  }
  bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
  std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

  /// Takes every property, keyword and the queue of other (the shader stays).
  void CopyPropertiesFromMaterial(const Material& other);

  /// A new number after every change of a property, keyword, the queue or the
  /// shader. Numbers are never reused, and an assignment carries the number
  /// with the state, so equal numbers mean equal drawing state: a back end may
  /// keep what it read from a material until the number changes. Safe at any time.
  uint64_t version() const { return version_; }

  /// Called by the asset cache; null with an error naming the file and the key.
  static std::shared_ptr<Material> LoadAsset(const std::string& fullPath, std::string& error);
  /// Fills out from a material description; false with error (file and key) on bad data.
  static bool FromJson(const Json& j, const std::string& file, Material& out, std::string& error);

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  void AddDefaults(const Shader& s);
  void Touch() { version_ = NextVersion(); }
  static uint64_t NextVersion();
  void WarnMissing(const char* kind, const std::string& name) const;

  const Shader* shader_;
  std::string name_;
  std::string assetPath_;
  int renderQueue_ = -1;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::map<std::string, TextureSlot> textures_;
  std::set<std::string> keywords_;
  mutable std::set<std::string> warned_;
  uint64_t version_ = NextVersion();
};

}  // namespace engine::render
