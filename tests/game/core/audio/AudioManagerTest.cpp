// The sound-effect service: one-shots per type, spatial set-up, pitch, the
// delayed form, the sweep, and doing nothing before the game state exists.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/state/DataStorage.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::AudioSource;
using engine::LogLevel;
using engine::Vector3;

// The default 4410 frames at 44100 per second last 0.1 s at pitch 1. Tests that wait for a sound
// to end, or expect it to be still playing, count on that length.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, int frames = 4410) {
  return engine::AudioClip::FromSamples(name, 1, 44100, std::vector<int16_t>(static_cast<size_t>(frames), 1000));
}

// Objects already marked destroyed are skipped, so the count is right even while the world still
// lists them.
int CountNamed(const std::string& name) {
  int n = 0;
  for (auto* go : engine::World::Current().allObjects())
    if (go->name() == name && !go->isDestroyed()) ++n;
  return n;
}

// Starts with neither the service nor the game state, so each test decides which of the two exists
// and in what order they appear.
class AudioManagerTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
  }
  // With withState false, ds stays null and must not be used until the test makes the game state
  // itself.
  void MakeService(bool withState = true) {
    service = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    if (withState) ds = engine::GameObject::Create("GameState")->AddComponent<DataStorage>();
  }
  // Both pointers are borrowed: the components belong to game objects in the fixture's world.
  AudioManager* service = nullptr;
  DataStorage* ds = nullptr;
};

TEST_F(AudioManagerTest, EveryTypeDrawsFromItsOwnList) {
  MakeService();
  // Each list gets a clip named after the list; the type must find that one.
  struct Case {
    SFX_Type type;
    // A pointer to member lets a row name the list it expects. The table is needed because names
    // do not always match: SFX_Player_Hurt draws from SFX_Player_Damage, and SFX_Token_Zombie_Male
    // from SFX_Token_Zombie.
    ClipList DataStorage::*list;
    const char* listName;
  };
  using S = SFX_Type;
  using D = DataStorage;
  const Case cases[] = {
      {S::SFX_Impact_Soft, &D::SFX_Impact_Soft, "SFX_Impact_Soft"},
      {S::SFX_Impact_Normal, &D::SFX_Impact_Normal, "SFX_Impact_Normal"},
      {S::SFX_Impact_Reverb, &D::SFX_Impact_Reverb, "SFX_Impact_Reverb"},
      {S::SFX_Zombie_Rise, &D::SFX_Zombie_Rise, "SFX_Zombie_Rise"},
      {S::SFX_Zombie_Groan, &D::SFX_Zombie_Groan, "SFX_Zombie_Groan"},
      {S::SFX_Zombie_Attack, &D::SFX_Zombie_Attack, "SFX_Zombie_Attack"},
      {S::SFX_Player_Hurt, &D::SFX_Player_Damage, "SFX_Player_Damage"},
      {S::SFX_Camera_Rotate, &D::SFX_Camera_Rotate, "SFX_Camera_Rotate"},
      {S::SFX_Teleport, &D::SFX_Teleport, "SFX_Teleport"},
      {S::SFX_Bullet_Pickup, &D::SFX_Bullet_Pickup, "SFX_Bullet_Pickup"},
      {S::SFX_Life_Pickup, &D::SFX_Life_Pickup, "SFX_Life_Pickup"},
      {S::SFX_Pickup, &D::SFX_Pickup, "SFX_Pickup"},
      {S::SFX_Token_Human_Male, &D::SFX_Token_Human_Male, "SFX_Token_Human_Male"},
      {S::SFX_Token_Human_Female, &D::SFX_Token_Human_Female, "SFX_Token_Human_Female"},
      {S::SFX_Token_Zombie_Male, &D::SFX_Token_Zombie, "SFX_Token_Zombie"},
      {S::SFX_Token_Zombie_Female, &D::SFX_Token_Zombie_Female, "SFX_Token_Zombie_Female"},
      {S::SFX_Bounce_Ball, &D::SFX_Bounce_Ball, "SFX_Bounce_Ball"},
      {S::SFX_Bounce_Pickup, &D::SFX_Bounce_Pickup, "SFX_Bounce_Pickup"},
  };
  // A type added to the enum and its count without a row here stops the test at once.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(kSfxTypeCount));
  // All lists are filled before anything plays, so a type wired to the wrong list returns a clip
  // with the wrong name instead of passing as an empty list.
  for (const Case& c : cases) ds->*(c.list) = {Clip(c.listName)};
  for (const Case& c : cases) {
    AudioSource* src = AudioManager::PlayAtPosition(c.type, Vector3(1, 2, 3));
    ASSERT_NE(src, nullptr) << c.listName;
    EXPECT_EQ(src->clip->name(), c.listName);
  }
}

TEST_F(AudioManagerTest, SpatialSetUpPerType) {
  MakeService();
  struct Case {
    SFX_Type type;
    float blend;
    float maxDistance;
  };
  using S = SFX_Type;
  // Source defaults are the engine's: spatial blend 0, maximum distance 500.
  const Case cases[] = {
      {S::SFX_Impact_Soft, 1.0f, 100.0f},       {S::SFX_Bounce_Pickup, 1.0f, 100.0f},
      {S::SFX_Token_Zombie_Male, 1.0f, 100.0f}, {S::SFX_Teleport, 0.0f, 500.0f},
      {S::SFX_Life_Pickup, 0.0f, 500.0f},       {S::SFX_Impact_Reverb, 0.0f, 500.0f},
      {S::SFX_Camera_Rotate, 0.0f, 500.0f},     {S::SFX_Player_Hurt, 0.0f, 500.0f},
  };
  // The clips can share a name because only the source's settings are checked here.
  for (auto* list : {&ds->SFX_Impact_Soft, &ds->SFX_Bounce_Pickup, &ds->SFX_Token_Zombie, &ds->SFX_Teleport,
                     &ds->SFX_Life_Pickup, &ds->SFX_Impact_Reverb, &ds->SFX_Camera_Rotate, &ds->SFX_Player_Damage})
    *list = {Clip("c")};
  for (const Case& c : cases) {
    AudioSource* src = AudioManager::PlayAtPosition(c.type, Vector3(0, 0, 0));
    ASSERT_NE(src, nullptr);
    // Types placed in space get blend 1 and a maximum distance of 100; the flat ones keep the
    // defaults. SFX_Impact_Reverb is flat although the soft impact is not.
    EXPECT_FLOAT_EQ(src->spatialBlend, c.blend) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(src->maxDistance, c.maxDistance) << static_cast<int>(c.type);
    // The minimum distance and rolloff are the same for both groups, so they are not part of the
    // table.
    EXPECT_FLOAT_EQ(src->minDistance, 10.0f);
    EXPECT_EQ(src->rolloffMode, engine::AudioRolloffMode::Logarithmic);
  }
}

TEST_F(AudioManagerTest, OneShotIsPlacedNamedAndTracked) {
  MakeService();
  ds->SFX_Teleport = {Clip("t")};
  AudioSource* src = AudioManager::PlayAtPosition(SFX_Type::SFX_Teleport, Vector3(4, 5, 6), 0.5f);
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->gameObject()->name(), "AudioInstance");
  EXPECT_EQ(src->transform()->position(), Vector3(4, 5, 6));
  EXPECT_FLOAT_EQ(src->volume, 0.5f);
  EXPECT_TRUE(src->isPlaying());
  // The service must hold the new source in its list, since that list is what the sweep later
  // empties.
  EXPECT_EQ(service->audioInstances().size(), 1u);
}

TEST_F(AudioManagerTest, DefaultPitchRangeAndPitchOne) {
  MakeService();
  ds->SFX_Teleport = {Clip("t")};
  ds->SFX_Camera_Rotate = {Clip("r")};
  // The pitch is drawn at random for each sound, so one sample could fall in range by luck; fifty
  // make a wrong range likely to show.
  for (int i = 0; i < 50; ++i) {
    AudioSource* src = AudioManager::PlayAtPosition(SFX_Type::SFX_Teleport, Vector3(0, 0, 0));
    EXPECT_GE(src->pitch, 0.5f);
    EXPECT_LE(src->pitch, 0.7f);
  }
  // Zero for both of the last two arguments means an unchanged pitch of 1, not a pitch of 0.
  AudioSource* one = AudioManager::PlayAtPosition(SFX_Type::SFX_Camera_Rotate, Vector3(0, 0, 0), 1.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(one->pitch, 1.0f);
}

TEST_F(AudioManagerTest, NothingPlaysOrStaysWithoutStateClipOrService) {
  // Boot scene only: service missing and game state missing.
  EXPECT_EQ(AudioManager::PlayAtPosition(SFX_Type::SFX_Teleport, Vector3(0, 0, 0)), nullptr);
  AudioManager::PlayAtPosition(0.5f, SFX_Type::SFX_Teleport, Vector3(0, 0, 0));
  // A service but no game state yet.
  MakeService(false);
  // The service alone is not enough, because the clips live in the game state.
  EXPECT_EQ(AudioManager::PlayAtPosition(SFX_Type::SFX_Teleport, Vector3(0, 0, 0)), nullptr);
  // Game state with an empty list.
  ds = engine::GameObject::Create("GameState")->AddComponent<DataStorage>();
  // A list with no clips gives null as well, so callers must be ready for no source even when both
  // components exist.
  EXPECT_EQ(AudioManager::PlayAtPosition(SFX_Type::SFX_Teleport, Vector3(0, 0, 0)), nullptr);
  // Gives the world a frame to finish any destruction, so the count below would show an instance
  // left behind by a failed play.
  Frames(1);
  EXPECT_EQ(CountNamed("AudioInstance"), 0);
  // A missing clip or game state is a quiet case; the error is kept for types the service does not
  // know.
  EXPECT_EQ(log->Count(LogLevel::Error, "UNSUPPORTED"), 0);
}

TEST_F(AudioManagerTest, NoServiceMeansNoSoundEvenWithTheGameState) {
  // The game state and its clips are in, the service is not: a sound that
  // found a clip would have no list to be tracked in.
  ds = engine::GameObject::Create("GameState")->AddComponent<DataStorage>();
  ds->SFX_Teleport = {Clip("t")};
  EXPECT_EQ(AudioManager::PlayAtPosition(SFX_Type::SFX_Teleport, Vector3(0, 0, 0)), nullptr);
  AudioManager::PlayAtPosition(0.5f, SFX_Type::SFX_Teleport, Vector3(0, 0, 0));
  // Runs well past the 0.5 s delay, so a sound that was queued in spite of the missing service
  // would have appeared by now.
  Seconds(1.0f);
  EXPECT_EQ(CountNamed("AudioInstance"), 0);
}

TEST_F(AudioManagerTest, UnsupportedTypeIsLogged) {
  MakeService();
  // The table above covers 18 types, and 18 is expected to lie outside them. If a new type takes
  // this value, the cast needs a higher one.
  EXPECT_EQ(AudioManager::PlayAtPosition(static_cast<SFX_Type>(18), Vector3(0, 0, 0)), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "ERROR: UNSUPPORTED AUDIO TYPE"), 1);
  Frames(1);
  // The refusal must not leave an empty instance in the scene.
  EXPECT_EQ(CountNamed("AudioInstance"), 0);
}

TEST_F(AudioManagerTest, DelayedFormPlaysLaterAtTheGivenPosition) {
  MakeService();
  ds->SFX_Zombie_Groan = {Clip("g")};
  AudioManager::PlayAtPosition(1.0f, SFX_Type::SFX_Zombie_Groan, Vector3(7, 0, 0));
  // Stops at 0.9 s, short of the 1 s delay; the next step reaches 1.05 s, just past it. The clip
  // lasts at least 0.1 s at the default pitch, which is below 1, so it is still in the list when
  // checked.
  Seconds(0.9f);
  EXPECT_EQ(CountNamed("AudioInstance"), 0);
  Seconds(0.15f);
  // Must be an ASSERT, because the next line reads the first element.
  ASSERT_EQ(service->audioInstances().size(), 1u);
  EXPECT_EQ(service->audioInstances()[0]->transform()->position(), Vector3(7, 0, 0));
}

TEST_F(AudioManagerTest, FinishedOneShotsAreSwept) {
  MakeService();
  ds->SFX_Pickup = {Clip("p", 4410)};  // 0.1 s at pitch 1
  // The handle turns false once the object is gone, where a plain pointer would dangle. Pitch 1
  // matters for the timing: at 0.5 the same clip would last 0.2 s and outlive the second wait.
  engine::Handle<engine::GameObject> h(
      AudioManager::PlayAtPosition(SFX_Type::SFX_Pickup, Vector3(0, 0, 0), 1.0f, 0.0f, 0.0f)->gameObject());
  Seconds(0.05f);
  EXPECT_TRUE(h);
  // Brings the total to 0.15 s, beyond the 0.1 s clip, so the sweep has had frames in which to
  // run.
  Seconds(0.1f);
  EXPECT_FALSE(h);
  // The entry has to leave the list together with its object, or the list would grow with every
  // sound.
  EXPECT_TRUE(service->audioInstances().empty());
}

TEST_F(AudioManagerTest, SecondServiceRemovesItself) {
  MakeService();
  auto* second = engine::GameObject::Create("Audio2");
  second->AddComponent<AudioManager>();
  // The handle follows the game object, so the test asks that the whole object goes and not only
  // the extra component.
  engine::Handle<engine::GameObject> h(second);
  Frames(1);
  EXPECT_FALSE(h);
  // The first service must remain the registered one; a duplicate that took over the instance
  // before removing itself would leave static calls without a service.
  EXPECT_EQ(AudioManager::instance.get().get(), service);
}

}  // namespace
}  // namespace game
