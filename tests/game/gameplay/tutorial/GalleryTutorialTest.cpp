// The gallery: targets register when first shown and leave when destroyed
// (authored and run-time observers, repeats ignored), a knocked-down gallery
// figure plays its checkmark once and lets go of its figure, the heart
// counter's text (a table), and the skip button ending the gallery without a
// shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "game/core/input/UIShotDisabler.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/tutorial/Character_GalleryTutorial_Observer.h"
#include "game/gameplay/tutorial/GalleryTutorial.h"
#include "game/gameplay/tutorial/TutorialHealthCounter.h"
#include "game/gameplay/tutorial/TutorialObj_Observer.h"
#include "game/gameplay/tutorial/Tutorial_SkipButton.h"
#include "tests/game/gameplay/support/RigFixture.h"

namespace game::test {
namespace {

class GalleryTutorialTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    galleryObject = engine::GameObject::Create("GalleryTutorial");
    gallery = galleryObject->AddComponent<GalleryTutorial>();
    targets = MakeInactive("GalleryTargets", galleryObject->transform());
    Frames(1);
  }

  std::vector<TutorialObj_Observer*> Listed() const {
    std::vector<TutorialObj_Observer*> out;
    for (auto& h : gallery->ObjectsRemaining) out.push_back(h.get());
    return out;
  }

  /// A gallery figure with its checkmark (the game's checkmark controller), under the inactive targets.
  Character_GalleryTutorial_Observer* Figure(const std::string& name, engine::GameObject** mark) {
    *mark = engine::GameObject::Create("Checkmark_" + name, targets->transform());
    engine::GameObject::Create("Mark", (*mark)->transform());
    std::string err;
    auto controller = engine::anim::AnimatorController::LoadAsset(engine::Assets::Root() + "/anim/Checkmark.json", err);
    EXPECT_NE(controller, nullptr) << err;
    (*mark)->AddComponent<engine::anim::Animator>()->SetController(controller);
    engine::GameObject* fig = engine::GameObject::Create(name, targets->transform());
    fig->AddComponent<CharacterBehavior>()->m_tutorialToken = true;
    auto* obs = fig->AddComponent<Character_GalleryTutorial_Observer>();
    obs->tutorialManager = gallery;
    obs->CheckmarkObj = *mark;
    return obs;
  }

  engine::GameObject* galleryObject = nullptr;
  GalleryTutorial* gallery = nullptr;
  engine::GameObject* targets = nullptr;
};

TEST_F(GalleryTutorialTest, TargetsRegisterWhenFirstShownOnceEachAndLeaveWhenDestroyed) {
  auto* a =
      engine::GameObject::Create("TutorialBulletPickup", targets->transform())->AddComponent<TutorialObj_Observer>();
  a->tutorialManager = gallery;
  auto* b =
      engine::GameObject::Create("TutorialHeartPickup", targets->transform())->AddComponent<TutorialObj_Observer>();
  b->tutorialManager = gallery;
  Frames(1);
  EXPECT_TRUE(Listed().empty());  // the targets are not shown yet
  targets->SetActive(true);
  Frames(1);
  EXPECT_EQ(Listed(), (std::vector<TutorialObj_Observer*>{a, b}));

  // Added at run time without a gallery: it finds the scene's one, and its own
  // first-frame registration is not a second entry.
  auto* c = engine::GameObject::Create("Dropped", targets->transform())->AddComponent<TutorialObj_Observer>();
  c->AddSelfToList(nullptr);
  EXPECT_EQ(c->tutorialManager.get(), gallery);
  Frames(1);
  EXPECT_EQ(Listed(), (std::vector<TutorialObj_Observer*>{a, b, c}));

  engine::Destroy(a->gameObject());
  c->RemoveSelfFromList();
  c->RemoveSelfFromList();  // not listed any more: nothing happens
  Frames(1);
  EXPECT_EQ(Listed(), (std::vector<TutorialObj_Observer*>{b}));

  // Without any gallery in the scene the observer stays unlisted.
  engine::Destroy(galleryObject);
  Frames(1);
  auto* d = engine::GameObject::Create("Stray")->AddComponent<TutorialObj_Observer>();
  d->AddSelfToList(nullptr);
  EXPECT_EQ(d->tutorialManager.get(), nullptr);
  Frames(1);
}

TEST_F(GalleryTutorialTest, AKnockedDownFigurePlaysItsCheckmarkOnceAndKeepsTheFigure) {
  engine::GameObject* mark = nullptr;
  Character_GalleryTutorial_Observer* obs = Figure("TutorialZombie_01", &mark);
  engine::GameObject* fig = obs->gameObject();
  targets->SetActive(true);
  Frames(2);
  auto* anim = mark->GetComponent<engine::anim::Animator>();
  engine::GameObject* tick = mark->transform()->children()[0]->gameObject();
  ASSERT_EQ(Listed(), (std::vector<TutorialObj_Observer*>{obs}));
  EXPECT_EQ(obs->charBehavior.get(), fig->GetComponent<CharacterBehavior>());
  EXPECT_FALSE(tick->activeSelf());  // hidden until played

  fig->GetComponent<CharacterBehavior>()->m_knockedDown = true;
  Frames(1);
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(tick->activeSelf());
  EXPECT_EQ(fig->GetComponent<Character_GalleryTutorial_Observer>(), nullptr);  // gone at the frame's end
  EXPECT_FALSE(fig->isDestroyed());
  EXPECT_NE(fig->GetComponent<CharacterBehavior>(), nullptr);

  // Knocked down again (after a reset stood it up): nothing more plays.
  Seconds(0.5f);
  fig->GetComponent<CharacterBehavior>()->m_knockedDown = false;
  Frames(1);
  fig->GetComponent<CharacterBehavior>()->m_knockedDown = true;
  Frames(1);
  EXPECT_FALSE(anim->GetBool("Play"));
  EXPECT_EQ(anim->GetCurrentStateInfo(0).IsName("Shown"), true);
}

TEST_F(GalleryTutorialTest, AFigureObserverWithoutACheckmarkSaysSoAndStillLetsGo) {
  engine::GameObject* mark = nullptr;
  Character_GalleryTutorial_Observer* obs = Figure("TutorialZombie_02", &mark);
  obs->CheckmarkObj = nullptr;
  targets->SetActive(true);
  Frames(1);
  obs->charBehavior.get()->m_knockedDown = true;
  Frames(1);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no checkmark animator"), 1);
}

TEST_F(GalleryTutorialTest, TheHeartCounterShowsTheGalleryHeartsClampedAndLogsEveryFrame) {
  engine::GameObject* go = engine::GameObject::Create("HeartCounter");
  auto* text = engine::GameObject::Create("HeartCount", go->transform())->AddComponent<engine::ui::Text>();
  auto* counter = go->AddComponent<TutorialHealthCounter>();
  counter->TutHealthCount_Text = text;
  struct Case {
    int hearts;
    const char* shown;
  };
  for (const Case& k : std::vector<Case>{{0, "0/3"}, {1, "1/3"}, {3, "3/3"}, {5, "5/3"}, {7, "5/3"}, {-2, "0/3"}}) {
    SCOPED_TRACE(k.hearts);
    ds->TutHeartCount = k.hearts;
    Frames(1);
    EXPECT_EQ(text->text, k.shown);
  }
  const int before = log->Count(engine::LogLevel::Info, "Did the thing!");
  Frames(3);
  EXPECT_EQ(log->Count(engine::LogLevel::Info, "Did the thing!"), before + 3);

  // Without a game state: no text change and no line.
  engine::Destroy(ds->gameObject());
  Frames(1);
  text->text = "x";
  const int after = log->Count(engine::LogLevel::Info, "Did the thing!");
  auto* fresh = engine::GameObject::Create("Other")->AddComponent<TutorialHealthCounter>();
  fresh->TutHealthCount_Text = text;
  counter->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(text->text, "x");
  EXPECT_EQ(log->Count(engine::LogLevel::Info, "Did the thing!"), after);
}

TEST_F(GalleryTutorialTest, ActionOnTheHoveredSkipButtonEndsTheGalleryWithoutAShot) {
  EXPECT_FALSE(GalleryTutorial::TutorialFinished);
  auto* skip = engine::GameObject::Create("SkipButton")->AddComponent<Tutorial_SkipButton>();
  Frames(1);
  Press();  // not hovered: a shot, and the gallery goes on
  EXPECT_FALSE(GalleryTutorial::TutorialFinished);
  EXPECT_EQ(BallCount(), 1);

  skip->OnPointerEnter();
  EXPECT_TRUE(UIShotDisabler::UI_BallShot_Override);
  Hold(true);
  Frames(1);
  skip->OnPointerStay();  // the pointer cast's call in a frame with Action pressed
  EXPECT_TRUE(GalleryTutorial::TutorialFinished);
  EXPECT_EQ(BallCount(), 1);
  Hold(false);
  Frames(1);

  // A new gallery has not ended yet.
  engine::GameObject::Create("GalleryTutorial2")->AddComponent<GalleryTutorial>();
  EXPECT_FALSE(GalleryTutorial::TutorialFinished);
}

}  // namespace
}  // namespace game::test
