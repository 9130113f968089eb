#pragma once
// A world with the sound types registered, a listener at the origin facing
// +Z, and the audio subsystem on the back end of the test's choosing.
#include <memory>
#include <ostream>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "tests/engine/audio/AudioTestFiles.h"
#include "tests/support/WorldFixture.h"

namespace engine::test {

class AudioWorld : public WorldFixture {
 protected:
  void SetUp() override;
  /// Opens the back end (before any sound plays).
  void Use(AudioBackendKind kind);
  /// A source at pos with clip, not playing (playOnCreate does not fire: the
  /// clip is set after the source was created).
  AudioSource* Source(Vector3 pos, std::shared_ptr<AudioClip> clip, float spatialBlend = 1.0f);
  /// Game time now.
  static double Now();

  AudioSubsystem* audio = nullptr;
  AudioListener* listener = nullptr;
};

/// The same fixture once per back end.
class AudioEveryBackend : public AudioWorld, public ::testing::WithParamInterface<AudioBackendKind> {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    Use(GetParam());
  }
};

const char* BackendName(AudioBackendKind k);

}  // namespace engine::test

namespace engine {
// Readable back-end names in test listings.
inline std::ostream& operator<<(std::ostream& os, AudioBackendKind k) { return os << test::BackendName(k); }
}  // namespace engine

namespace engine::test {}  // namespace engine::test
