// Interface elements as state: canvases, images, raw images, texts and
// canvas groups, from code and from scene files.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::test;

namespace {

// Runs elements with the asset root turned to the interface test data, so that paths such as
// "textures/logo.png" in the scene texts resolve there.
class UiElements : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterRenderTypes();
    RegisterUiTypes();
    // The root is global state, so the old one is kept here and put back in TearDown for the tests
    // that run afterwards.
    savedRoot = Assets::Root();
    Assets::SetRoot(std::string(STACKFALL_TEST_DATA) + "/ui");
  }
  void TearDown() override {
    Assets::SetRoot(savedRoot);
    WorldFixture::TearDown();
  }
  Scene* LoadText(const std::string& json) {
    // Returns null when the load fails, which tests use as a boolean. Each call writes the same
    // file name, and additive loading adds to what is already in the world.
    return SceneManager::LoadSceneFile(WriteTempFile("ui_scene.json", json), LoadSceneMode::Additive);
  }
  std::string savedRoot;
};

// Loads one file with a reference to another object, asset references, enum names, colours and
// nested children, then checks that each kind arrives as a typed value.
TEST_F(UiElements, SceneFilesBuildACanvasWithItsElements) {
  ASSERT_TRUE(LoadText(R"({"objects": [
    {"id": 1, "name": "Eye", "components": [{"type": "Camera"}]},
    {"id": 2, "name": "HUD", "components": [
      {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "worldCamera": {"object": 1}, "sortingOrder": 4}},
      {"type": "RectTransform", "fields": {"sizeDelta": [800, 600]}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.5}}],
     "children": [
      {"id": 3, "name": "Logo", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                             "anchoredPosition": [10, -10], "sizeDelta": [64, 32]}},
        {"type": "Image", "fields": {"sprite": {"sprite": "textures/logo.png"}, "color": [1, 1, 1, 0.8],
                                     "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25}}]},
      {"id": 4, "name": "Fade", "components": [
        {"type": "RawImage", "fields": {"texture": {"texture": "textures/logo.png"}, "color": [0, 0, 0, 0]}}]},
      {"id": 5, "name": "Score", "components": [
        {"type": "Text", "fields": {"text": "0/97", "fontSize": 32, "alignment": "MiddleRight", "raycastTarget": false}}]}
     ]}
  ]})"));
  GameObject* hud = GameObject::Find("HUD");
  auto* canvas = hud->GetComponent<Canvas>();
  EXPECT_EQ(canvas->renderMode, RenderMode::WorldSpace);
  // The file gives only object id 1; the loader has to find the Camera component on that object.
  EXPECT_EQ(canvas->worldCamera.get(), GameObject::Find("Eye")->GetComponent<render::Camera>());
  EXPECT_EQ(canvas->sortingOrder, 4);
  auto* logo = GameObject::Find("Logo")->GetComponent<Image>();
  // Ends the test here if the sprite did not load, since the next line dereferences it.
  ASSERT_TRUE(logo->sprite);
  // The sprite covers the whole image, 4 x 2 pixels; its size is separate from the 64 x 32
  // rectangle it is drawn in.
  EXPECT_EQ(logo->sprite->rect(), Rect(0, 0, 4, 2));
  EXPECT_EQ(logo->type, ImageType::Filled);
  EXPECT_EQ(logo->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(logo->fillAmount(), 0.25f);
  // The canvas is on the parent object, so the image finds it by looking up the hierarchy.
  EXPECT_EQ(logo->canvas(), canvas);
  // 0.8 from the colour times 0.5 from the group on the canvas is 0.4.
  EXPECT_NEAR(logo->EffectiveAlpha(), 0.4f, 1e-6f) << "its own alpha times the canvas group's";
  auto* rt = logo->rectTransform();
  ASSERT_TRUE(rt);
  // With the pivot at the top-left corner the rectangle extends right and down, so y starts at
  // -32.
  EXPECT_EQ(rt->rect(), Rect(0, -32, 64, 32));
  // The canvas's top-left corner is (-400, 300); adding the anchored (10, -10) gives (-390, 290).
  EXPECT_EQ(rt->transform()->localPosition(), Vector3(-390, 290, 0)) << "top-left corner of an 800 x 600 canvas";
  auto* fade = GameObject::Find("Fade")->GetComponent<RawImage>();
  ASSERT_TRUE(fade->texture);
  EXPECT_EQ(fade->texture->width(), 4);
  // Fully transparent is a valid loaded value, and must not be replaced by a default colour.
  EXPECT_EQ(fade->color.a, 0.0f);
  auto* score = GameObject::Find("Score")->GetComponent<Text>();
  EXPECT_EQ(score->text, "0/97");
  EXPECT_EQ(score->fontSize, 32);
  EXPECT_EQ(score->alignment, render::TextAnchor::MiddleRight);
  EXPECT_FALSE(score->raycastTarget);
}

TEST_F(UiElements, BadInterfaceFieldsNameTheObjectAndTheField) {
  // Each pair is a scene text with one wrong field and a fragment its error must contain. Some
  // fragments stop after the field name, which leaves the rest of the wording free. In the
  // worldCamera case object 6 does exist but has no Camera; in the pivot case one number stands
  // where two are needed.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"objects": [{"id": 6, "name": "I", "components": [{"type": "Image", "fields": {"sprite": {"sprite": "textures/none.png"}}}]}]})",
       "object 6 \"I\": component Image: field sprite: "},
      {R"({"objects": [{"id": 6, "name": "I", "components": [{"type": "Image", "fields": {"fillMethod": "Spiral"}}]}]})",
       "field fillMethod: unknown value \"Spiral\""},
      {R"({"objects": [{"id": 6, "name": "C", "components": [{"type": "Canvas", "fields": {"renderMode": "Overlay"}}]}]})",
       "field renderMode: unknown value \"Overlay\""},
      {R"({"objects": [{"id": 6, "name": "C", "components": [{"type": "Canvas", "fields": {"worldCamera": {"object": 6}}}]}]})",
       "field worldCamera: "},
      {R"({"objects": [{"id": 6, "name": "R", "components": [{"type": "RectTransform", "fields": {"pivot": [0.5]}}]}]})",
       "field pivot: "},
  };
  for (auto& [json, expect] : cases) {
    // Cleared for each case, so an error from an earlier text cannot be counted for this one.
    log->Clear();
    EXPECT_FALSE(LoadText(json)) << json;
    // Exactly one, so a bad field must be neither silent nor reported twice.
    EXPECT_EQ(log->Count(LogLevel::Error, expect), 1) << json;
  }
}

// Builds Root, Inner and Img in a chain with a group on each of the first two, so the image's
// alpha is the product of both groups and its own colour.
TEST_F(UiElements, FillAmountAndGroupAlphaStayBetweenZeroAndOne) {
  GameObject* root = GameObject::Create("Root");
  auto* outer = root->AddComponent<CanvasGroup>();
  GameObject* inner = GameObject::Create("Inner", root->transform());
  auto* group = inner->AddComponent<CanvasGroup>();
  auto* img = GameObject::Create("Img", inner->transform())->AddComponent<Image>();
  img->SetFillAmount(1.7f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  img->SetFillAmount(-0.2f);
  EXPECT_EQ(img->fillAmount(), 0.0f);
  outer->SetAlpha(0.5f);
  // Clamped to 1, so the image gets 0.5 * 1 = 0.5; an unclamped 2 would give 1.
  group->SetAlpha(2.0f);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.5f);
  // Cuts the chain above Inner, so Root's 0.5 no longer counts and the alpha is 1.
  group->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 1.0f);
  // Parent groups count again, so the next result of 1 can only come from disabling the outer
  // group.
  group->ignoreParentGroups = false;
  outer->SetEnabled(false);
  EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 1.0f) << "a disabled group does not fade";
  img->SetEnabled(false);
  EXPECT_FALSE(img->enabled());
}

TEST_F(UiElements, ARawImageShowsARenderTextureMadeAtRunTime) {
  auto* raw = GameObject::Create("Mirror")->AddComponent<RawImage>();
  auto rt = std::make_shared<render::RenderTexture>(512, 512);
  rt->Create();
  // The image holds a general texture pointer, so a render texture fits in the same field as one
  // loaded from a file.
  raw->texture = rt;
  raw->color = {1, 1, 1, 0.3f};
  EXPECT_EQ(raw->texture->width(), 512);
  // The cast back shows that the image still refers to the render texture itself, with its created
  // state.
  EXPECT_TRUE(std::dynamic_pointer_cast<render::RenderTexture>(raw->texture)->IsCreated());
  // By default the image shows the whole texture.
  EXPECT_EQ(raw->uvRect, Rect(0, 0, 1, 1));
  // With no canvas on the object or above it, the lookup gives null; code that uses canvas() must
  // expect that.
  EXPECT_EQ(raw->canvas(), nullptr);
}

// A canvas below another canvas is not a root, and rootCanvas leads from it to the one at the top.
TEST_F(UiElements, NestedCanvasesReportTheirRoot) {
  GameObject* top = GameObject::Create("Top");
  auto* root = top->AddComponent<Canvas>();
  GameObject* sub = GameObject::Create("Sub", top->transform());
  auto* nested = sub->AddComponent<Canvas>();
  EXPECT_TRUE(root->isRootCanvas());
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), root);
}

}  // namespace
