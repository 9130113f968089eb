/*
 * Points the global assets root at the animation test data for the length of one test, and gives
 * the tests short ways to load a controller, build an animated object and write a temporary file.
 * SetUp and TearDown bracket each test, so the earlier root comes back afterwards.
 */
#include "tests/engine/anim/AnimFixture.h"

#include <fstream>

#include "engine/anim/AnimTypes.h"
#include "engine/render/RenderTypes.h"

namespace engine::test {

void AnimWorld::SetUp() {
  WorldFixture::SetUp();
  RegisterRenderTypes();
  RegisterAnimTypes();
  // Must be read before SetRoot replaces it.
  savedRoot = Assets::Root();
  Assets::SetRoot(std::string(STACKFALL_TEST_DATA) + "/anim");
}

void AnimWorld::TearDown() {
  Assets::SetRoot(savedRoot);
  WorldFixture::TearDown();
}

std::shared_ptr<anim::AnimatorController> AnimWorld::Controller(const std::string& path) {
  std::string err;
  auto c = Assets::Load<anim::AnimatorController>(path, err);
  // EXPECT does not stop the test: after a failed load the caller still receives null.
  EXPECT_TRUE(c) << err;
  return c;
}

anim::Animator* AnimWorld::Animated(const std::string& name, const std::string& controller) {
  GameObject* go = GameObject::Create(name);
  auto* a = go->AddComponent<anim::Animator>();
  a->SetController(Controller(controller));
  return a;
}

std::string AnimWorld::Write(const std::string& name, const std::string& text) { return WriteTempFile(name, text); }

}  // namespace engine::test
