// What an animator writes: only what its current state animates, object and
// renderer flags, the renderer's own material copy, blended layers; and how
// animators load from scene files.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;
using namespace engine::anim;
using namespace engine::test;

namespace {

class AnimatorProperties : public AnimWorld {
 protected:
  // Loads a scene by full path, from the same folder the fixture uses as the asset root. Callers
  // check the returned pointer before looking for objects.
  Scene* Load(const std::string& rel) {
    return SceneManager::LoadSceneFile(std::string(STACKFALL_TEST_DATA) + "/anim/" + rel, LoadSceneMode::Additive);
  }
};

// Follows one animator through disabled, enabled, closed, disabled and enabled again. The flags on
// the child and its renderer show at each stage whether the clip wrote them or code did.
TEST_F(AnimatorProperties, EnablingReplaysTheDefaultClipWhichSwitchesAChildOn) {
  ASSERT_TRUE(Load("scenes/card.json"));
  GameObject* card = GameObject::Find("HelpCard");
  ASSERT_TRUE(card);
  auto* animator = card->GetComponent<Animator>();
  Transform* child = card->transform()->Find("Card");
  auto* face = card->transform()->Find("Card/Face")->gameObject()->GetComponent<render::MeshRenderer>();
  ASSERT_TRUE(animator && child && face);
  Frames(3);
  EXPECT_FALSE(child->gameObject()->activeSelf()) << "a disabled animator writes nothing";
  EXPECT_FALSE(face->enabled());

  animator->SetEnabled(true);
  // Enabling selects the state, and the flags are checked after one frame, once the clip has had a
  // step in which to write them.
  Frames(1);
  EXPECT_TRUE(child->gameObject()->activeSelf());
  EXPECT_TRUE(face->enabled());

  // Closing: the animator is disabled and the children switched off by code;
  // nothing switches them back until the animator is enabled again.
  animator->SetTrigger("Close");
  Seconds(0.3f);
  ASSERT_EQ(animator->GetCurrentStateInfo(0).name, "Hide");
  EXPECT_FALSE(child->gameObject()->activeSelf());
  animator->SetEnabled(false);
  // The clip of Hide has already switched the child off, so code switches off just the renderer.
  // The five frames that follow would reveal a disabled animator still writing.
  face->SetEnabled(false);
  Frames(5);
  EXPECT_FALSE(child->gameObject()->activeSelf());
  animator->SetEnabled(true);
  // Checked before another frame runs: SetEnabled itself returns the machine to its default state,
  // and does not leave that to the next step.
  EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Show");
  Frames(1);
  EXPECT_TRUE(child->gameObject()->activeSelf());
  EXPECT_TRUE(face->enabled());
  EXPECT_NEAR(child->localPosition().y, 2.0f / 72.0f, 1e-4f) << "the clip starts again from its beginning";
}

TEST_F(AnimatorProperties, OnlyWhatTheCurrentStateAnimatesIsWritten) {
  Animator* a = Animated("Slider", "controllers/trigger.json");
  Transform* t = a->transform();
  // The y of 7 is a marker: if the animator wrote the whole position instead of the animated
  // channel, it would be overwritten.
  t->SetLocalPosition({0, 7, 0});
  Seconds(0.5f);
  // Half a second of state A moves x to about 0.5; the tolerance leaves room for the clip being
  // sampled at frame times.
  EXPECT_NEAR(t->localPosition().x, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(t->localPosition().y, 7.0f) << "state A animates only x";
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
  a->SetTrigger("Start");
  Frames(1);
  ASSERT_EQ(a->GetCurrentStateInfo(0).name, "B");
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
  // 42 is put in by code after the switch to B. Had the animator gone on writing the values of the
  // state it left, ten frames would have replaced it.
  t->SetLocalPosition({42, 7, 0});
  Frames(10);
  EXPECT_FLOAT_EQ(t->localPosition().x, 42.0f) << "state B does not animate the position";
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
}

TEST_F(AnimatorProperties, MaterialCurvesChangeOnlyThisRenderersCopy) {
  auto shared = std::make_shared<render::Material>(render::Shader::Find("Standard"));
  shared->SetName("Skin");
  Animator* a = Animated("Ghost", "controllers/material.json");
  auto* mine = a->gameObject()->AddComponent<render::MeshRenderer>();
  mine->SetSharedMaterial(shared);
  // A second renderer on the same material is the control: it must keep pointing at the shared
  // object and gain no copy of its own.
  auto* other = GameObject::Create("Other")->AddComponent<render::MeshRenderer>();
  other->SetSharedMaterial(shared);
  // The renderer was added after the controller was set, so the animator has to bind again for its
  // material curves to find it.
  a->Rebind();
  Seconds(0.5f);
  ASSERT_TRUE(mine->HasOwnMaterial(0));
  // Once the renderer has its own material, sharedMaterial() returns that copy, so these checks
  // read the animated values and those on shared read the original.
  EXPECT_NEAR(mine->sharedMaterial()->color().a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(mine->sharedMaterial()->GetFloat("_Glossiness"), 0.9f);
  EXPECT_EQ(mine->sharedMaterial()->name(), "Skin (Instance)");
  EXPECT_FLOAT_EQ(shared->color().a, 1.0f) << "the shared material is untouched";
  EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(other->sharedMaterial(), shared);
  EXPECT_FALSE(other->HasOwnMaterial(0));
}

TEST_F(AnimatorProperties, APartlyWeightedLayerBlendsOverTheOnesBelow) {
  Animator* a = Animated("Walker", "controllers/layers.json");
  ASSERT_EQ(a->layerCount(), 2);
  EXPECT_EQ(a->GetLayerName(1), "Overlay");
  EXPECT_EQ(a->GetLayerIndex("Overlay"), 1);
  Frames(1);
  // The three x samples fit a straight blend between 2 from the layer below and 4 from the
  // overlay. At the weight the file gives, x is 3, which is 2 + 0.5 * (4 - 2); weight 1 gives 4
  // and weight 0 gives 2.
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 3.0f);
  EXPECT_FLOAT_EQ(a->transform()->localPosition().z, 5.0f);
  a->SetLayerWeight(1, 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 4.0f);
  a->SetLayerWeight(1, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 2.0f);
}

TEST_F(AnimatorProperties, AMissingAnimatedObjectWarnsOnceAndTheRestStillPlays) {
  // show_children animates "Card" and "Card/Face", which this object lacks.
  Animator* a = Animated("Lonely", "controllers/show_children.json");
  Frames(3);
  // The closing quote in the search text matters: without it, "Card" would also match the message
  // about "Card/Face" and the count would be wrong.
  EXPECT_EQ(log->Count(LogLevel::Warning, "no object \"Card\" below it to animate"), 1);
  EXPECT_EQ(log->Count(LogLevel::Warning, "no object \"Card/Face\" below it to animate"), 1);
  a->SetEnabled(false);
  a->SetEnabled(true);
  Frames(1);
  // Switching the animator off and on must not repeat the warning, so a missing object does not
  // fill the log each time its owner is enabled.
  EXPECT_EQ(log->Count(LogLevel::Warning, "no object \"Card\" below it to animate"), 1);
  // A child added later is found once the animator binds again.
  GameObject* card = GameObject::Create("Card", a->transform());
  // Switched off first, so that finding it active later can come from nothing but the clip.
  // "Card/Face" is still missing at that point, and the found track plays regardless.
  card->SetActive(false);
  a->Rebind();
  Frames(1);
  EXPECT_TRUE(card->activeSelf());
}

TEST_F(AnimatorProperties, ScenesLoadAnimatorFieldsAndReportBadControllers) {
  std::string good = Write("anim_ok.json", R"({"objects": [{"id": 7, "name": "A", "components": [
      {"type": "Animator", "fields": {"controller": {"controller": "controllers/trigger.json"},
       "speed": 2, "updateMode": "UnscaledTime", "keepStateOnDisable": true}}]}]})");
  ASSERT_TRUE(SceneManager::LoadSceneFile(good, LoadSceneMode::Additive));
  auto* a = GameObject::Find("A")->GetComponent<Animator>();
  ASSERT_TRUE(a && a->controller());
  // Compares pointers: the scene's controller and one loaded by the same relative path must be the
  // same object, not two equal ones.
  EXPECT_EQ(a->controller(), Controller("controllers/trigger.json")) << "one shared controller asset";
  EXPECT_FLOAT_EQ(a->speed, 2.0f);
  EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
  EXPECT_TRUE(a->keepStateOnDisable);

  // Each row breaks one field: a controller file that does not exist, a plain string where an
  // object is expected, and an enum value that is not known. The first fragment also requires the
  // message to name the object's id, its name and the component.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"objects": [{"id": 8, "name": "B", "components": [{"type": "Animator", "fields": {"controller": {"controller": "controllers/none.json"}}}]}]})",
       "object 8 \"B\": component Animator: field controller: "},
      {R"({"objects": [{"id": 9, "name": "C", "components": [{"type": "Animator", "fields": {"controller": "controllers/trigger.json"}}]}]})",
       "field controller: expected {\"controller\": \"path\"}"},
      {R"({"objects": [{"id": 10, "name": "D", "components": [{"type": "Animator", "fields": {"updateMode": "Fast"}}]}]})",
       "field updateMode: unknown value \"Fast\""},
  };
  for (auto& [json, expect] : bad) {
    std::string path = Write("anim_bad.json", json);
    // Cleared for each row, so the counts below cover this load alone. Exactly one error may hold
    // the path and exactly one the fragment, which rules out the same failure being reported
    // twice.
    log->Clear();
    EXPECT_FALSE(SceneManager::LoadSceneFile(path, LoadSceneMode::Additive)) << json;
    EXPECT_EQ(log->Count(LogLevel::Error, path), 1) << json;
    EXPECT_EQ(log->Count(LogLevel::Error, expect), 1) << json;
  }
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 1);
  log->Clear();
  // Loads the first bad row again under another file name, this time to check the inner reason:
  // the error must carry the asset loader's own message about the controller file.
  std::string missing = Write("anim_missing.json", bad[0].first);
  SceneManager::LoadSceneFile(missing, LoadSceneMode::Additive);
  EXPECT_EQ(log->Count(LogLevel::Error, "controllers/none.json: file not found"), 1);
}

TEST_F(AnimatorProperties, ClonesPlayTheSameControllerWithTheirOwnState) {
  Animator* a = Animated("Original", "controllers/trigger.json");
  // No frame runs between setting the trigger and cloning, so the trigger is still waiting on the
  // original. If Instantiate copied parameters, the clone would also reach B in the next frame.
  a->SetTrigger("Start");
  GameObject* copy = World::Current().Instantiate(a->gameObject());
  auto* b = copy->GetComponent<Animator>();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->controller(), a->controller());
  Frames(1);
  EXPECT_EQ(a->GetCurrentStateInfo(0).name, "B");
  EXPECT_EQ(b->GetCurrentStateInfo(0).name, "A") << "parameters are the animator's own, not copied";
}

}  // namespace
