/*
 * Keeps a material's drawing state in maps keyed by property name and builds materials from JSON.
 * Shader defaults only fill in names that are absent, whether at construction, on a shader switch
 * or after copying from another material. Changes to the drawing state draw a fresh version number
 * from one process-wide counter. Loading goes from LoadAsset to FromJson, which picks the shader
 * first and then applies the optional keys through the ordinary setters, stopping at the first
 * error.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuild.h"
#include "engine/render/StandardShader.h"

namespace engine::render {

// The fallback shader has to be registered by now, because shader_ is dereferenced straight away
// for its defaults.
Material::Material(const Shader* shader) : shader_(shader ? shader : Shader::FindQuiet("Standard")) {
  AddDefaults(*shader_);
}

// Written out by hand because three members must not be copied: assetPath_ stays empty, warned_
// starts empty so the copy warns afresh, and version_ gets its own new number from its
// initialiser. A new drawing field has to be added to this list, or copies will silently lose it.
Material::Material(const Material& o)
    : shader_(o.shader_),
      name_(o.name_),
      renderQueue_(o.renderQueue_),
      colors_(o.colors_),
      floats_(o.floats_),
      ints_(o.ints_),
      textures_(o.textures_),
      keywords_(o.keywords_) {}

uint64_t Material::NextVersion() {
  // Atomic: materials are also made by the scene loads on background threads.
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough: callers need distinct numbers, and no other data is published through
  // the counter.
  return next.fetch_add(1, std::memory_order_relaxed);
}

// insert and try_emplace leave an existing key alone, so a _Color already set to red stays red
// when the shader's default is white. Textures have only names as defaults: a new slot holds null,
// offset 0,0 and scale 1,1.
void Material::AddDefaults(const Shader& s) {
  const ShaderProperties& d = s.defaults();
  colors_.insert(d.colors.begin(), d.colors.end());
  floats_.insert(d.floats.begin(), d.floats.end());
  ints_.insert(d.ints.begin(), d.ints.end());
  for (const auto& t : d.textures) textures_.try_emplace(t);
}

void Material::SetShader(const Shader* s) {
  if (!s) return;
  shader_ = s;
  AddDefaults(*s);
  Touch();
}

bool Material::HasProperty(const std::string& n) const {
  return colors_.count(n) || floats_.count(n) || ints_.count(n) || textures_.count(n);
}

void Material::WarnMissing(const char* kind, const std::string& n) const {
  // warned_ is mutable so that const getters can record the name. It is keyed by name alone, so a
  // name first missed as a float stays quiet when later missed as a colour.
  if (!warned_.insert(n).second) return;
  Log::Warning("Material \"" + name_ + "\" (shader \"" + shader_->name() + "\") has no " + kind + " property \"" + n +
               "\"; reading it gives zero");
}

Color Material::GetColor(const std::string& n) const {
  auto it = colors_.find(n);
  if (it != colors_.end()) return it->second;
  WarnMissing("colour", n);
  return Color::clear();
}

float Material::GetFloat(const std::string& n) const {
  auto it = floats_.find(n);
  if (it != floats_.end()) return it->second;
  WarnMissing("float", n);
  return 0.0f;
}

int Material::GetInt(const std::string& n) const {
  auto it = ints_.find(n);
  if (it != ints_.end()) return it->second;
  WarnMissing("integer", n);
  return 0;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
  auto it = textures_.find(n);
  if (it != textures_.end()) return it->second.texture;
  WarnMissing("texture", n);
  return nullptr;
}

Vector2 Material::GetTextureOffset(const std::string& n) const {
  auto it = textures_.find(n);
  if (it != textures_.end()) return it->second.offset;
  WarnMissing("texture", n);
  return {0, 0};
}

// A missing slot yields 1,1, the same scale a fresh slot has, rather than collapsing the texture
// coordinates to a point.
Vector2 Material::GetTextureScale(const std::string& n) const {
  auto it = textures_.find(n);
  if (it != textures_.end()) return it->second.scale;
  WarnMissing("texture", n);
  return {1, 1};
}

void Material::CopyPropertiesFromMaterial(const Material& o) {
  colors_ = o.colors_;
  floats_ = o.floats_;
  ints_ = o.ints_;
  textures_ = o.textures_;
  keywords_ = o.keywords_;
  renderQueue_ = o.renderQueue_;
  // The other material may use a different shader, and the assignments above dropped whatever it
  // lacked, so this shader's own defaults are filled in again.
  AddDefaults(*shader_);
  Touch();
}

namespace {

// Passes each entry of the object under key to set, decoded as T. An absent key counts as success.
// Entries before a bad one have already been set when this returns false.
template <class T, class Set>
bool LoadMap(const Json& j, const std::string& key, LoadContext& c, Set&& set) {
  if (!j.contains(key)) return true;
  const Json& m = j[key];
  if (!m.is_object()) return c.Fail("\"" + key + "\": expected an object of property name to value");
  for (auto& [name, v] : m.items()) {
    T value{};
    // The inner error is read while the longer message is being built, so the property name ends
    // up in front of the codec's own reason.
    if (!FieldCodec<T>::Load(v, value, c)) return c.Fail("\"" + key + "\" \"" + name + "\": " + c.error);
    set(name, value);
  }
  return true;
}

bool LoadTextures(const Json& j, LoadContext& c, Material& m) {
  if (!j.contains("textures")) return true;
  const Json& t = j["textures"];
  if (!t.is_object()) return c.Fail("\"textures\": expected an object of property name to texture");
  for (auto& [name, v] : t.items()) {
    std::string where = "\"textures\" \"" + name + "\": ";
    if (!v.is_object())
      return c.Fail(where + "expected {\"texture\": \"path\", \"offset\": [x, y], \"scale\": [x, y]}");
    for (auto& [k, x] : v.items()) {
      if (k == "texture") {
        if (x.is_null()) {
          // An explicit null still creates the slot, so HasProperty is true and reading the
          // texture does not warn.
          m.SetTexture(name, nullptr);
          continue;
        }
        if (!x.is_string()) return c.Fail(where + "texture: expected a path");
        std::string err;
        auto tex = Assets::Load<Texture>(x.get<std::string>(), err);
        if (!tex) return c.Fail(where + err);
        m.SetTexture(name, tex);
      } else if (k == "offset" || k == "scale") {
        // Offset and scale write to the same slot as the texture, so the keys may come in any
        // order and any of them may be left out.
        Vector2 vv;
        if (!FieldCodec<Vector2>::Load(x, vv, c)) return c.Fail(where + k + ": " + c.error);
        if (k == "offset")
          m.SetTextureOffset(name, vv);
        else
          m.SetTextureScale(name, vv);
      } else {
        return c.Fail(where + "unknown key \"" + k + "\"");
      }
    }
  }
  return true;
}

bool LoadKeywords(const Json& j, LoadContext& c, Material& m) {
  if (!j.contains("keywords")) return true;
  std::vector<std::string> kw;
  if (!FieldCodec<std::vector<std::string>>::Load(j["keywords"], kw, c)) return c.Fail("\"keywords\": " + c.error);
  // Keywords are added to the set one by one, so a repeated name in the list has no further
  // effect.
  for (auto& k : kw) m.EnableKeyword(k);
  return true;
}

// A top-level key outside this set is rejected, so a new key must be added here as well as read in
// FromJson.
const std::set<std::string> kMaterialKeys = {"name",   "shader", "blendMode", "renderQueue", "colors",
                                             "floats", "ints",   "textures",  "keywords"};
}  // namespace

bool Material::FromJson(const Json& j, const std::string& file, Material& out, std::string& error) {
  LoadContext c{file, 0, "", nullptr, ""};
  auto fail = [&](const std::string& what) {
    error = file + ": " + what;
    return false;
  };
  if (!j.is_object()) return fail("a material must be a JSON object");
  for (auto& [k, v] : j.items())
    if (!kMaterialKeys.count(k)) return fail("unknown key \"" + k + "\"");
  if (!j.contains("shader") || !j["shader"].is_string()) return fail("\"shader\": expected a shader name");
  const Shader* s = Shader::FindQuiet(j["shader"].get<std::string>());
  if (!s) return fail("\"shader\": no shader named \"" + j["shader"].get<std::string>() + "\"");
  // Assignment replaces everything out held before, including its name and asset path. A failure
  // further down leaves out partly filled, so callers should use it only when the result is true.
  out = Material(s);
  if (j.contains("name")) {
    if (!j["name"].is_string()) return fail("\"name\": expected a string");
    out.name_ = j["name"].get<std::string>();
  }
  if (j.contains("blendMode")) {
    if (s->name() != "Standard") return fail("\"blendMode\": only the \"Standard\" shader has blend modes");
    auto mode =
        j["blendMode"].is_string() ? StandardBlendModeFromName(j["blendMode"].get<std::string>()) : std::nullopt;
    if (!mode) return fail("\"blendMode\": expected \"Opaque\", \"Cutout\", \"Fade\" or \"Transparent\"");
    // Applied before the queue and the property maps, so explicit values in the file win over
    // anything the blend mode sets, whatever the order of keys in the file.
    SetStandardBlendMode(out, *mode);
  }
  if (j.contains("renderQueue")) {
    int q = 0;
    if (!FieldCodec<int>::Load(j["renderQueue"], q, c)) return fail("\"renderQueue\": " + c.error);
    out.SetRenderQueue(q);
  }
  // The && chain stops at the first failure, so c.error still describes that one when it is
  // reported.
  bool ok = LoadMap<Color>(j, "colors", c, [&](const std::string& n, Color v) { out.SetColor(n, v); }) &&
            LoadMap<float>(j, "floats", c, [&](const std::string& n, float v) { out.SetFloat(n, v); }) &&
            LoadMap<int>(j, "ints", c, [&](const std::string& n, int v) { out.SetInt(n, v); }) &&
            LoadTextures(j, c, out) && LoadKeywords(j, c, out);
  if (!ok) return fail(c.error);
  return true;
}

std::shared_ptr<Material> Material::LoadAsset(const std::string& fullPath, std::string& error) {
  auto doc = SceneBuild::ReadJson(fullPath, error);
  if (!doc) return nullptr;
  auto m = std::make_shared<Material>();
  if (!FromJson(*doc, fullPath, *m, error)) return nullptr;
  // An unnamed material takes its file's name without folder or last extension:
  // "materials/wood.json" gives "wood". With no dot, find_last_of returns npos and substr keeps
  // the whole name.
  if (m->name_.empty()) {
    size_t slash = fullPath.find_last_of('/');
    std::string base = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    m->name_ = base.substr(0, base.find_last_of('.'));
  }
  // Set after FromJson, whose assignment to the material would have cleared it.
  m->assetPath_ = fullPath;
  return m;
}

}  // namespace engine::render
