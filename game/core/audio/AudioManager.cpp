/*
 * Plays sound effects by creating one object per sound and removing it when the sound stops. A
 * request names an SFX_Type; TypeTable maps it to a clip list of the game state and a spatial
 * setting, PickAndPlayByType draws a clip, and the immediate PlayAtPosition builds the object and
 * hands its handle to the registered service. The delayed overload starts a routine on the service
 * that makes the same call later. OnUpdate sweeps the tracked handles.
 */
#include "game/core/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

engine::Static<engine::Handle<AudioManager>> AudioManager::instance;

const std::vector<AudioManager::TypeEntry>& AudioManager::TypeTable() {
  using S = SFX_Type;
  using D = DataStorage;
  // Holds pointers to members, not lists, so it can be built before a game state exists. Two names
  // differ from their lists: SFX_Player_Hurt uses SFX_Player_Damage, and SFX_Token_Zombie_Male
  // uses SFX_Token_Zombie.
  static const std::vector<TypeEntry> table = {
      {S::SFX_Impact_Soft, &D::SFX_Impact_Soft, Spatial::ThreeD},
      {S::SFX_Impact_Normal, &D::SFX_Impact_Normal, Spatial::ThreeD},
      {S::SFX_Impact_Reverb, &D::SFX_Impact_Reverb, Spatial::SourceDefaults},
      {S::SFX_Zombie_Rise, &D::SFX_Zombie_Rise, Spatial::SourceDefaults},
      {S::SFX_Zombie_Groan, &D::SFX_Zombie_Groan, Spatial::SourceDefaults},
      {S::SFX_Zombie_Attack, &D::SFX_Zombie_Attack, Spatial::SourceDefaults},
      {S::SFX_Player_Hurt, &D::SFX_Player_Damage, Spatial::SourceDefaults},
      {S::SFX_Camera_Rotate, &D::SFX_Camera_Rotate, Spatial::SourceDefaults},
      {S::SFX_Teleport, &D::SFX_Teleport, Spatial::TwoD},
      {S::SFX_Bullet_Pickup, &D::SFX_Bullet_Pickup, Spatial::TwoD},
      {S::SFX_Life_Pickup, &D::SFX_Life_Pickup, Spatial::TwoD},
      {S::SFX_Pickup, &D::SFX_Pickup, Spatial::SourceDefaults},
      {S::SFX_Token_Human_Male, &D::SFX_Token_Human_Male, Spatial::ThreeD},
      {S::SFX_Token_Human_Female, &D::SFX_Token_Human_Female, Spatial::ThreeD},
      {S::SFX_Token_Zombie_Male, &D::SFX_Token_Zombie, Spatial::ThreeD},
      {S::SFX_Token_Zombie_Female, &D::SFX_Token_Zombie_Female, Spatial::ThreeD},
      {S::SFX_Bounce_Ball, &D::SFX_Bounce_Ball, Spatial::ThreeD},
      {S::SFX_Bounce_Pickup, &D::SFX_Bounce_Pickup, Spatial::ThreeD},
  };
  return table;
}

namespace {
const AudioManager::TypeEntry* EntryFor(SFX_Type type) {
  for (const auto& e : AudioManager::TypeTable())
    if (e.type == type) return &e;
  return nullptr;
}

void ApplySpatial(engine::AudioSource& src, AudioManager::Spatial s) {
  switch (s) {
    case AudioManager::Spatial::ThreeD:
      src.spatialBlend = 1.0f;
      src.maxDistance = 100.0f;
      break;
    case AudioManager::Spatial::TwoD:
      src.spatialBlend = 0.0f;
      break;
    case AudioManager::Spatial::SourceDefaults:
      break;
  }
}
}  // namespace

void AudioManager::OnCreate() {
  if (instance.get()) {
    engine::Destroy(gameObject());
    return;
  }
  instance = engine::Handle<AudioManager>(this);
  AudioInstances.clear();
}

void AudioManager::OnDestroy() {
  // The comparison matters for a duplicate: its destruction must not unregister the first service.
  if (instance.get() == this) instance = engine::Handle<AudioManager>();
}

// Despite the name this only picks; PlayAtPosition does the playing.
std::shared_ptr<engine::AudioClip> AudioManager::PickAndPlayByType(SFX_Type type) {
  DataStorage* ds = DataStorage::instance.get().get();
  if (!ds) return nullptr;
  const TypeEntry* e = EntryFor(type);
  if (!e) {
    engine::Log::Error("ERROR: UNSUPPORTED AUDIO TYPE");
    return nullptr;
  }
  const ClipList& list = ds->*(e->clips);
  if (list.empty()) return nullptr;
  // Relies on the integer Range excluding its upper bound: with 3 clips the index is 0, 1 or 2.
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

engine::AudioSource* AudioManager::PlayAtPosition(SFX_Type type, engine::Vector3 position, float volume,
                                                  float pitchShiftRange, float pitchStartingReduction) {
  // Without the game state or a service there is nothing to draw from or
  // to track the sound in: play nothing, create nothing.
  AudioManager* service = instance.get().get();
  if (!service || !DataStorage::instance.get()) return nullptr;
  std::shared_ptr<engine::AudioClip> clip = PickAndPlayByType(type);
  if (!clip) return nullptr;

  engine::GameObject* go = engine::GameObject::Create("AudioInstance");
  go->transform()->SetPosition(position);
  auto* src = go->AddComponent<engine::AudioSource>();
  // Playback starts by hand below, once clip, volume and pitch are set.
  src->playOnCreate = false;
  if (const TypeEntry* e = EntryFor(type)) ApplySpatial(*src, e->spatial);
  src->clip = clip;
  src->volume = volume;
  // With the default arguments low is 1 - 0.5 = 0.5, so the pitch falls between 0.5 and 0.7.
  const float low = 1.0f + pitchStartingReduction;
  src->pitch = engine::Random::Range(low, low + pitchShiftRange);
  src->minDistance = 10.0f;
  service->AudioInstances.emplace_back(go);
  src->Play();
  return src;
}

void AudioManager::PlayAtPosition(float waitTime, SFX_Type type, engine::Vector3 position, float volume,
                                  float pitchShiftRange, float pitchStartingReduction) {
  AudioManager* service = instance.get().get();
  if (!service) return;
  // The routine takes its arguments by value, so they outlive this call. The game state and the
  // clip are looked up only after the wait.
  service->StartRoutine(
      service->DelayedPlay(waitTime, type, position, volume, pitchShiftRange, pitchStartingReduction));
}

engine::Routine AudioManager::DelayedPlay(float waitTime, SFX_Type type, engine::Vector3 position, float volume,
                                          float pitchShiftRange, float pitchStartingReduction) {
  co_await engine::WaitForSeconds(waitTime);
  PlayAtPosition(type, position, volume, pitchShiftRange, pitchStartingReduction);
}

void AudioManager::OnUpdate() {
  // This predicate also destroys the finished object. remove_if applies it exactly once per
  // element, so an object is destroyed once and its handle dropped in the same pass. An object
  // without a source stays tracked.
  auto finished = [](const engine::Handle<engine::GameObject>& h) {
    engine::GameObject* go = h.get();
    if (!go) return true;  // destroyed elsewhere: just forget it
    auto* src = go->GetComponent<engine::AudioSource>();
    if (src && !src->isPlaying()) {
      engine::Destroy(go);
      return true;
    }
    return false;
  };
  AudioInstances.erase(std::remove_if(AudioInstances.begin(), AudioInstances.end(), finished), AudioInstances.end());
}

}  // namespace game
