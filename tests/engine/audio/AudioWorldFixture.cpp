/*
 * Builds the small scene the sound tests share and picks the back end that plays it. SetUp has to
 * run first, since it fills the audio and listener pointers that Use and the tests rely on. Source
 * then adds speakers one at a time, and the test itself starts them.
 */
#include "tests/engine/audio/AudioWorldFixture.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::test {

void AudioWorld::SetUp() {
  WorldFixture::SetUp();
  RegisterAudioTypes();
  GameObject* head = GameObject::Create("Head");
  listener = head->AddComponent<AudioListener>();
  audio = &world->GetSubsystem<AudioSubsystem>();
}

void AudioWorld::Use(AudioBackendKind kind) {
  audio->OpenBackend(kind);
  // A fallback to another kind fails here, so no test passes on the wrong back end.
  ASSERT_EQ(audio->backend().kind(), kind) << "the " << BackendName(kind) << " back end did not open";
}

AudioSource* AudioWorld::Source(Vector3 pos, std::shared_ptr<AudioClip> clip, float spatialBlend) {
  GameObject* go = GameObject::Create("Speaker");
  go->transform()->SetPosition(pos);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = std::move(clip);
  s->spatialBlend = spatialBlend;
  return s;
}

double AudioWorld::Now() { return Time::TimeDouble(); }

const char* BackendName(AudioBackendKind k) {
  switch (k) {
    case AudioBackendKind::Device:
      return "Device";
    case AudioBackendKind::Loopback:
      return "Loopback";
    case AudioBackendKind::Null:
      return "Null";
  }
  return "?";
}

}  // namespace engine::test
