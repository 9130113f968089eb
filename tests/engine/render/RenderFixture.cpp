/*
 * Prepares a world with the rendering types and the test assets root, puts the earlier root back
 * afterwards, and loads scene text through a temporary file.
 */
#include "tests/engine/render/RenderFixture.h"

#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/render/RenderTypes.h"

namespace engine::test {

void RenderWorld::SetUp() {
  WorldFixture::SetUp();
  RegisterRenderTypes();
  // The root is static and outlives the fixture, so TearDown needs the old value.
  savedRoot = Assets::Root();
  Assets::SetRoot(std::string(STACKFALL_TEST_DATA) + "/render");
}

void RenderWorld::TearDown() {
  Assets::SetRoot(savedRoot);
  WorldFixture::TearDown();
}

std::string RenderWorld::Write(const std::string& name, const std::string& text) { return WriteTempFile(name, text); }

Scene* RenderWorld::LoadText(const std::string& name, const std::string& json) {
  return SceneManager::LoadSceneFile(Write(name, json), LoadSceneMode::Additive);
}

}  // namespace engine::test
