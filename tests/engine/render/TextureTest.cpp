// Textures, sprites and render textures: image files, descriptions, and
// render textures made at run time.
#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace engine::render;
using namespace engine::test;

namespace {

class Textures : public RenderWorld {};

TEST_F(Textures, AnImageFileLoadsWithRowZeroAtTheBottom) {
  std::string err;
  // The load yields the base Texture type, and reading pixels needs Texture2D, so a file that
  // loaded as another kind of texture also leaves t null here.
  auto t = std::dynamic_pointer_cast<Texture2D>(Assets::Load<Texture>("textures/checker.png", err));
  ASSERT_TRUE(t) << err;
  EXPECT_EQ(t->width(), 4);
  EXPECT_EQ(t->height(), 2);
  EXPECT_EQ(t->name(), "checker");
  // The file's top row is red; its bottom row half-transparent blue.
  EXPECT_EQ(t->GetPixel(0, 1), Color::red());
  Color bottom = t->GetPixel(3, 0);
  EXPECT_EQ(bottom.b, 1.0f);
  // 128 of 255 is about 0.50196, so the tight tolerance would catch an alpha rounded to a plain
  // 0.5.
  EXPECT_NEAR(bottom.a, 128.0f / 255.0f, 1e-6f);
  t->SetPixel(0, 0, Color::green());
  t->Apply();
  EXPECT_EQ(t->GetPixel(0, 0), Color::green());
  // One edit and one Apply must leave the version at exactly 1; a load that raised it as well
  // would fail here.
  EXPECT_EQ(t->version(), 1u);
}

TEST_F(Textures, ABrokenOrMissingImageNamesTheFile) {
  for (const char* rel : {"textures/broken.png", "textures/none.png"}) {
    // Declared inside the loop so that the second file is judged by its own message and not by one
    // left from the first.
    std::string err;
    EXPECT_FALSE(Assets::Load<Texture>(rel, err));
    EXPECT_NE(err.find(Assets::FullPath(rel) + ": cannot read image"), std::string::npos) << err;
  }
}

TEST_F(Textures, SpritesCoverAWholeImageOrADescribedRectangle) {
  std::string err;
  auto whole = Assets::Load<Sprite>("textures/checker.png", err);
  ASSERT_TRUE(whole) << err;
  EXPECT_EQ(whole->rect(), Rect(0, 0, 4, 2));
  EXPECT_EQ(whole->pivot(), Vector2(0.5f, 0.5f));
  auto corner = Assets::Load<Sprite>("sprites/corner.json", err);
  ASSERT_TRUE(corner) << err;
  EXPECT_EQ(corner->name(), "corner");
  EXPECT_EQ(corner->rect(), Rect(0, 0, 2, 1));
  EXPECT_EQ(corner->pivot(), Vector2(0, 0));
  // A rectangle of 2 by 1 pixels measuring 0.2 by 0.1 units means the description works out at 10
  // pixels a unit.
  EXPECT_TRUE(Vector2::Approximately(corner->size(), {0.2f, 0.1f}));
  // The rectangle as a share of the 4 by 2 image: 2 / 4 across and 1 / 2 up.
  EXPECT_EQ(corner->uvRect(), Rect(0, 0, 0.5f, 0.5f));
  // Compares identity, not content: the sprite and a direct load must share one texture object.
  EXPECT_EQ(corner->texture(), Assets::Load<Texture>("textures/checker.png", err));

  // A pivot needs two numbers. Write returns the full path, which the error is expected to quote
  // before the name of the field.
  std::string bad = Write("sprite.json", R"({"texture": "textures/checker.png", "pivot": [0.5]})");
  EXPECT_FALSE(Assets::Load<Sprite>(bad, err));
  EXPECT_NE(err.find(bad + ": \"pivot\": "), std::string::npos) << err;
}

TEST_F(Textures, RenderTexturesAreMadeAtRunTimeOrDescribed) {
  auto rt = std::make_shared<RenderTexture>(64, 32, 0);
  EXPECT_FALSE(rt->IsCreated());
  EXPECT_TRUE(rt->Create());
  EXPECT_TRUE(rt->IsCreated());
  rt->SetSize(128, 128);
  EXPECT_FALSE(rt->IsCreated()) << "a new size releases the surface";
  EXPECT_EQ(rt->width(), 128);
  // Created again first, so that Release has a surface to give up and the check after it means
  // something.
  rt->Create();
  rt->Release();
  EXPECT_FALSE(rt->IsCreated());
  EXPECT_FALSE(RenderTexture(0, 16).Create());

  std::string err;
  auto described = Assets::Load<RenderTexture>("textures/target.json", err);
  ASSERT_TRUE(described) << err;
  EXPECT_EQ(described->width(), 256);
  EXPECT_EQ(described->height(), 128);
  EXPECT_EQ(described->depth(), 16);
  // The width is valid, so the complaint has to be about the height.
  std::string bad = Write("rt.json", R"({"width": 8, "height": -1})");
  EXPECT_FALSE(Assets::Load<RenderTexture>(bad, err));
  EXPECT_NE(err.find(bad + ": \"height\" must be a whole number of at least 0"), std::string::npos) << err;
}

}  // namespace
