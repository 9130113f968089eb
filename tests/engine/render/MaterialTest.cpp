// Materials: the renderer's own copy made on first access, shared assets,
// properties by name, the Standard blend modes, and material files.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StandardShader.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace engine::render;
using namespace engine::test;

namespace {

// These tests pin down who shares a material and who owns a copy, and how a material's state
// follows from its shader, its file and later edits. Load goes through the asset cache, so two
// loads of a path give the same pointer, and pointer comparison is how the tests tell a shared
// material from a renderer's copy. Renderer puts such materials into slots; the first call of
// material() on a filled slot swaps in a copy, while sharedMaterial() only reports what the slot
// holds. The later tests work on bare Material objects, on bad input files, and on the version
// number that tells a change of state.
class Materials : public RenderWorld {
 protected:
  // A failed load is reported with its error text but does not stop the test, so the caller may
  // still get null back.
  std::shared_ptr<Material> Load(const std::string& path) {
    std::string err;
    auto m = Assets::Load<Material>(path, err);
    EXPECT_TRUE(m) << err;
    return m;
  }
  // The list sets the number of slots: an empty one makes a renderer with no slot at all, while a
  // null entry still takes a slot.
  MeshRenderer* Renderer(const std::string& name, std::vector<std::shared_ptr<Material>> mats) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterials(std::move(mats));
    return r;
  }
};

TEST_F(Materials, ARenderersOwnCopyIsolatesItsColour) {
  auto glass = Load("materials/glass.json");
  auto plain = Load("materials/plain.json");
  EXPECT_EQ(Load("materials/glass.json"), glass) << "every user of a file shares one material";
  MeshRenderer* a = Renderer("A", {glass, plain});
  MeshRenderer* b = Renderer("B", {glass});
  // Kept by value, as the shared material is compared with it after the copy has been recoloured.
  const Color before = glass->color();

  auto mine = a->material();
  ASSERT_TRUE(mine);
  EXPECT_NE(mine, glass);
  EXPECT_EQ(mine->name(), "glass (Instance)");
  EXPECT_EQ(mine->assetPath(), "");
  EXPECT_EQ(a->material(), mine) << "made once, on first access";
  mine->SetColor(Color::red());
  EXPECT_EQ(a->sharedMaterial(), mine) << "the copy takes the slot";
  EXPECT_EQ(glass->color(), before);
  EXPECT_EQ(b->sharedMaterial(), glass);
  EXPECT_EQ(b->sharedMaterial()->color(), before);
  // The copy starts as the shared material was.
  EXPECT_EQ(mine->renderQueue(), glass->renderQueue());
  EXPECT_TRUE(mine->IsKeywordEnabled("_EMISSION"));
  // Slot 1 stays shared until asked for.
  EXPECT_EQ(a->sharedMaterials()[1], plain);
  EXPECT_FALSE(a->HasOwnMaterial(1));
  // materials() asks for every slot at once: slot 1 gets its first copy here, while slot 0 keeps
  // the one it already has.
  auto all = a->materials();
  EXPECT_NE(all[1], plain);
  EXPECT_EQ(all[0], mine);
  // Assigning a shared material again drops the copy; the next access copies anew.
  a->SetSharedMaterial(glass);
  EXPECT_FALSE(a->HasOwnMaterial(0));
  // "mine" still holds the dropped copy, so its address cannot be used again and a different
  // pointer proves a new copy.
  EXPECT_NE(a->material(), mine);
  EXPECT_EQ(a->material()->color(), before);
  // Edits to the shared material reach every renderer still using it.
  glass->SetColor(Color::green());
  // Only b can show the edit, because a took a fresh copy of its own two lines earlier.
  EXPECT_EQ(b->sharedMaterial()->color(), Color::green());
}

TEST_F(Materials, AnEmptyOrMissingSlotGivesNoCopy) {
  MeshRenderer* r = Renderer("Empty", {});
  EXPECT_EQ(r->material(), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Warning, ""), 0);
  // Asking for a slot by a number out of range warns, unlike the plain material() call above,
  // which returns null quietly on the same empty renderer.
  EXPECT_EQ(r->material(3), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Warning, "no material slot 3 (it has 0)"), 1);
  r->SetSharedMaterial(nullptr);
  EXPECT_EQ(r->material(), nullptr);
}

TEST_F(Materials, ClonesMakeTheirOwnCopyInsteadOfSharingTheOriginals) {
  auto glass = Load("materials/glass.json");
  MeshRenderer* a = Renderer("A", {glass});
  // The original must own its copy before it is cloned; otherwise both renderers would simply hold
  // the file's material and the test would show nothing about copies.
  a->material()->SetColor(Color::red());
  GameObject* copy = World::Current().Instantiate(a->gameObject());
  auto* b = copy->GetComponent<MeshRenderer>();
  ASSERT_TRUE(b);
  // Right after cloning both slots point at the same material, but for the clone it counts as
  // shared. Its first material() call therefore copies again, and without that the blue below
  // would also appear on the original.
  EXPECT_EQ(b->sharedMaterial(), a->sharedMaterial());
  b->material()->SetColor(Color::blue());
  EXPECT_EQ(a->material()->color(), Color::red());
}

TEST_F(Materials, FilesSetShaderPropertiesTexturesKeywordsAndQueue) {
  auto m = Load("materials/glass.json");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader(), Shader::Find("Standard"));
  EXPECT_EQ(m->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.8f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Metallic"), 0.0f) << "shader defaults fill the rest";
  EXPECT_EQ(m->GetInt("_Cull"), 2);
  ASSERT_TRUE(m->mainTexture());
  EXPECT_EQ(m->mainTexture()->width(), 4);
  EXPECT_EQ(m->mainTextureOffset(), Vector2(0.25f, 0));
  EXPECT_EQ(m->mainTextureScale(), Vector2(2, 2));
  // A texture property can carry an offset without a texture: the offset reads back while
  // GetTexture gives null.
  EXPECT_EQ(m->GetTextureOffset("_BlendTex"), Vector2(0, 0.5f));
  EXPECT_EQ(m->GetTexture("_BlendTex"), nullptr);
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(GetStandardBlendMode(*m), StandardBlendMode::Fade);
  EXPECT_EQ(m->renderQueue(), RenderQueue::Transparent);
  auto plain = Load("materials/plain.json");
  EXPECT_EQ(plain->shader()->name(), "Unlit/Color");
  // This material's queue is a number of its own, not one of the named RenderQueue values used for
  // the glass.
  EXPECT_EQ(plain->renderQueue(), 2100);
  EXPECT_EQ(plain->color(), Color::white());
  EXPECT_FALSE(plain->HasProperty("_Glossiness"));
}

TEST_F(Materials, TextureOffsetsAndQueuesChangeByName) {
  Material m(Shader::Find("Standard"));
  m.SetTextureOffset("_BlendTex", {0.4f, 0.2f});
  EXPECT_EQ(m.GetTextureOffset("_BlendTex"), Vector2(0.4f, 0.2f));
  EXPECT_EQ(m.GetTextureScale("_BlendTex"), Vector2(1, 1));
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0, 0));
  EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
  // Stepping down from Geometry, 2000, gives 1999. Setting -1 afterwards removes the material's
  // own value, so the shader's queue shows through again.
  m.SetRenderQueue(m.renderQueue() - 1);
  EXPECT_EQ(m.renderQueue(), 1999);
  m.SetRenderQueue(-1);
  EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
  EXPECT_EQ(Material(Shader::Find("UI/Default")).renderQueue(), RenderQueue::Transparent);
}

// What a material must hold once the mode is set. A null keyword means that none of the three
// blend keywords may be on.
struct BlendCase {
  StandardBlendMode mode;
  int queue, zwrite, src, dst;
  const char* keyword;
};

TEST_F(Materials, TheStandardShaderSwitchesToAlphaBlending) {
  const BlendCase cases[] = {
      {StandardBlendMode::Opaque, RenderQueue::Geometry, 1, 1, 0, nullptr},
      {StandardBlendMode::Cutout, RenderQueue::AlphaTest, 1, 1, 0, "_ALPHATEST_ON"},
      {StandardBlendMode::Fade, RenderQueue::Transparent, 0, 5, 10, "_ALPHABLEND_ON"},
      {StandardBlendMode::Transparent, RenderQueue::Transparent, 0, 1, 10, "_ALPHAPREMULTIPLY_ON"},
  };
  Material m(Shader::Find("Standard"));
  for (const auto& c : cases) {
    // Every mode from every other: nothing of the previous mode may stay behind.
    for (const auto& from : cases) {
      ASSERT_TRUE(SetStandardBlendMode(m, from.mode));
      ASSERT_TRUE(SetStandardBlendMode(m, c.mode));
      EXPECT_EQ(GetStandardBlendMode(m), c.mode);
      EXPECT_EQ(m.renderQueue(), c.queue);
      EXPECT_EQ(m.GetInt("_ZWrite"), c.zwrite);
      EXPECT_EQ(m.GetInt("_SrcBlend"), c.src);
      EXPECT_EQ(m.GetInt("_DstBlend"), c.dst);
      // The keywords are counted as well as looked up by name, because a leftover would pass the
      // lookup: going from Cutout to Fade with "_ALPHATEST_ON" still on would count 2 instead of
      // 1.
      int keywords = 0;
      for (const char* k : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"})
        keywords += m.IsKeywordEnabled(k);
      EXPECT_EQ(keywords, c.keyword ? 1 : 0);
      if (c.keyword) {
        EXPECT_TRUE(m.IsKeywordEnabled(c.keyword));
      }
    }
  }
  // A material with another shader is refused: the call returns false, warns once and leaves the
  // queue as it was.
  Material unlit(Shader::Find("Unlit/Color"));
  EXPECT_FALSE(SetStandardBlendMode(unlit, StandardBlendMode::Fade));
  EXPECT_EQ(unlit.renderQueue(), RenderQueue::Geometry);
  EXPECT_EQ(log->Count(LogLevel::Warning, "uses shader \"Unlit/Color\", not \"Standard\""), 1);
}

TEST_F(Materials, ReadingAMissingPropertyWarnsOnceAndGivesZero) {
  Material m(Shader::Find("Unlit/Color"));
  m.SetName("Tint");
  EXPECT_EQ(m.GetColor("_Colour"), Color::clear());
  // The repeated read must not add a second warning. The missing float further down still gets its
  // own, so the warning is held back per property and not per material.
  EXPECT_EQ(m.GetColor("_Colour"), Color::clear());
  EXPECT_EQ(m.GetFloat("_Nope"), 0.0f);
  EXPECT_EQ(
      log->Count(LogLevel::Warning, "Material \"Tint\" (shader \"Unlit/Color\") has no colour property \"_Colour\""),
      1);
  EXPECT_EQ(log->Count(LogLevel::Warning, "no float property \"_Nope\""), 1);
  m.SetFloat("_Nope", 2);
  EXPECT_EQ(m.GetFloat("_Nope"), 2.0f) << "setting adds the property";
}

TEST_F(Materials, ShadersAreFoundByNameAndRegistrable) {
  for (const char* n : {"Standard", "Unlit/Color", "UI/Default", "Unlit/Texture", "Sprites/Default",
                        "Particles/Standard Unlit", "GUI/Text Shader"})
    EXPECT_TRUE(Shader::Find(n)) << n;
  EXPECT_EQ(Shader::Find("Legacy/Diffuse"), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Warning, "no shader named \"Legacy/Diffuse\""), 1);
  // Find must return the very pointer Register gave, and a material made from it starts with the
  // shader's default colour and queue.
  const Shader* s = Shader::Register(Shader("Test/Glow", 3100, {{{"_GlowColor", Color::yellow()}}, {}, {}, {}}));
  EXPECT_EQ(Shader::Find("Test/Glow"), s);
  Material glow(s);
  EXPECT_EQ(glow.GetColor("_GlowColor"), Color::yellow());
  EXPECT_EQ(glow.renderQueue(), 3100);
}

TEST_F(Materials, BadMaterialFilesNameTheFileAndTheKey) {
  // Each pair is a file's text and a part of the error it must give. The messages name the section
  // and the property inside it where there is one, so that a typing error can be found in a long
  // file.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"colors": {}})", "\"shader\": expected a shader name"},
      {R"({"shader": "Toon"})", "\"shader\": no shader named \"Toon\""},
      {R"({"shader": "Standard", "colours": {}})", "unknown key \"colours\""},
      {R"({"shader": "Standard", "colors": {"_Color": [1, 0]}})", "\"colors\" \"_Color\":"},
      {R"({"shader": "Standard", "floats": {"_Glossiness": "shiny"}})",
       "\"floats\" \"_Glossiness\": expected a number"},
      {R"({"shader": "Standard", "ints": {"_ZWrite": 0.5}})", "\"ints\" \"_ZWrite\": expected a whole number"},
      {R"({"shader": "Standard", "textures": {"_MainTex": {"texture": "textures/none.png"}}})",
       "\"textures\" \"_MainTex\": "},
      {R"({"shader": "Standard", "textures": {"_MainTex": {"tiling": [1, 1]}}})", "unknown key \"tiling\""},
      {R"({"shader": "Unlit/Color", "blendMode": "Fade"})", "only the \"Standard\" shader has blend modes"},
      {R"({"shader": "Standard", "blendMode": "Glass"})", "\"blendMode\": expected \"Opaque\""},
      {R"({"shader": "Standard", "keywords": "_EMISSION"})", "\"keywords\": expected a list"},
      {R"({"shader": "Standard", "renderQueue": "late"})", "\"renderQueue\": expected a number"},
  };
  for (auto& [json, expect] : cases) {
    std::string path = Write("material.json", json);
    // Every case writes to the same file name, so the cache is emptied to keep an earlier load of
    // that path from answering for the new text.
    Assets::Clear();
    std::string err;
    EXPECT_FALSE(Assets::Load<Material>(path, err)) << json;
    EXPECT_NE(err.find(path + ": "), std::string::npos) << err;
    EXPECT_NE(err.find(expect), std::string::npos) << json << " gave: " << err;
  }
}

TEST_F(Materials, RenderersLoadTheirMaterialsAndSortingFromSceneFiles) {
  ASSERT_TRUE(LoadText("renderers.json", R"({"objects": [{"id": 1, "name": "Body", "components": [
      {"type": "MeshRenderer", "fields": {"materials": [{"material": "materials/glass.json"}, null],
       "sortingLayerName": "FrontForeground", "sortingOrder": 3}}]}]})"));
  auto* r = GameObject::Find("Body")->GetComponent<MeshRenderer>();
  // The null in the file keeps its place in the list, which gives two slots with the second one
  // empty.
  ASSERT_EQ(r->sharedMaterials().size(), 2u);
  EXPECT_EQ(r->sharedMaterial(), Load("materials/glass.json"));
  EXPECT_EQ(r->sharedMaterials()[1], nullptr);
  EXPECT_EQ(r->sortingLayerName(), "FrontForeground");
  EXPECT_EQ(r->sortingOrder(), 3);
  EXPECT_FALSE(LoadText("renderers_bad.json", R"({"objects": [{"id": 2, "name": "Bad", "components": [
      {"type": "MeshRenderer", "fields": {"materials": [{"material": "materials/none.json"}]}}]}]})"));
  // One missing material fails the whole scene load. The error leads from the object through
  // component and field to the index in the list, here [0], and also names the file that was not
  // found.
  EXPECT_EQ(log->Count(LogLevel::Error, "object 2 \"Bad\": component MeshRenderer: field materials: [0]: "), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "materials/none.json: file not found"), 1);
}

// A back end keeps what it read from a material until the version moves: every
// edit must move it, and equal versions must mean equal state.
TEST_F(Materials, EveryEditGivesANewVersionAndEqualVersionsMeanEqualState) {
  struct Edit {
    const char* what;
    std::function<void(Material&)> apply;
  };
  // Made outside the table and captured by value, so the lambda shares ownership of the texture
  // and it stays alive for as long as the table does.
  auto tex = std::make_shared<Texture2D>(1, 1, Color::red());
  const Edit edits[] = {
      {"colour", [](Material& m) { m.SetColor("_Color", Color::red()); }},
      {"float", [](Material& m) { m.SetFloat("_Cutoff", 0.3f); }},
      {"integer", [](Material& m) { m.SetInt("_ZWrite", 0); }},
      {"texture", [tex](Material& m) { m.SetTexture("_MainTex", tex); }},
      {"texture offset",
       [](Material& m) {
         m.SetTextureOffset("_MainTex", {0.5f, 0});
       }},
      {"texture scale",
       [](Material& m) {
         m.SetTextureScale("_MainTex", {2, 2});
       }},
      {"keyword on", [](Material& m) { m.EnableKeyword("_EMISSION"); }},
      {"keyword off", [](Material& m) { m.DisableKeyword("_EMISSION"); }},
      {"queue", [](Material& m) { m.SetRenderQueue(3000); }},
      {"shader", [](Material& m) { m.SetShader(Shader::Find("Unlit/Color")); }},
      {"blend mode", [](Material& m) { SetStandardBlendMode(m, StandardBlendMode::Fade); }},
      {"properties of another", [](Material& m) { m.CopyPropertiesFromMaterial(Material()); }},
  };
  for (const Edit& e : edits) {
    // A new material for each edit, so no edit can pass on a version moved by the one before it.
    // Copying the properties of another default material must count too, though the two start out
    // alike.
    Material m;
    uint64_t before = m.version();
    e.apply(m);
    EXPECT_NE(m.version(), before) << e.what;
  }
  Material a, b;
  // Both are in the same default state and still differ in version. Equal versions promise equal
  // state, but equal state does not promise equal versions.
  EXPECT_NE(a.version(), b.version()) << "two materials never share a version by chance";
  // Construction and assignment differ here: a copy-constructed material gets a version of its
  // own, while assigning takes over the version of the source. The edit after the assignment must
  // part the two again, or a reader holding a's version would take the blue material for a.
  Material copy(a);
  EXPECT_NE(copy.version(), a.version()) << "a renderer's own copy is a material of its own";
  b = a;
  EXPECT_EQ(b.version(), a.version()) << "an assignment carries the state and its version together";
  b.SetColor(Color::blue());
  EXPECT_NE(b.version(), a.version());
}

}  // namespace
