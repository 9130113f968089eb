// Sound components in scene files: their fields, and the errors bad ones get.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/audio/AudioWorldFixture.h"
#include "tests/support/TestNames.h"

namespace engine::test {
namespace {

// Adds a temporary folder to the audio world, so each test can write a real scene file and load it
// through SceneManager, as opposed to building objects in code.
class AudioScenes : public AudioWorld {
 protected:
  // Writes a scene with one object holding an AudioSource with these fields.
  std::string SceneWith(const std::string& fields) {
    std::string path = dir.File("speaker.scene.json");
    // The stream is an unnamed temporary, so it is flushed and closed at the end of this
    // statement, before a caller can load the path. The fields text is pasted in unescaped and
    // must be a complete JSON value. The id 7 and the name Speaker are what the tests below look
    // for.
    std::ofstream(path) << R"({"objects": [{"id": 7, "name": "Speaker", "components": [
        {"type": "AudioSource", "fields": )"
                        << fields << R"(},
        {"type": "AudioListener"}]}]})";
    return path;
  }
  TempDir dir;
};

TEST_F(AudioScenes, RegistersBothTypesWithTheirFields) {
  const ComponentType* src = TypeRegistry::Find("AudioSource");
  ASSERT_NE(src, nullptr);
  // A missing field is reported by name, and the loop goes on to the remaining ones.
  for (const char* f :
       {"clip", "volume", "pitch", "spatialBlend", "minDistance", "maxDistance", "rolloffMode", "loop", "playOnCreate"})
    EXPECT_NE(src->FindField(f), nullptr) << f;
  EXPECT_NE(TypeRegistry::Find("AudioListener"), nullptr);
}

TEST_F(AudioScenes, LoadsEveryFieldAndPlaysOnCreate) {
  // Puts the clip under the path the scene names, so no sound file has to exist on disk for the
  // load to succeed.
  Assets::Put<AudioClip>("audio/loop.wav", ToneClip(2.0));
  std::string path = SceneWith(R"({"clip": {"clip": "audio/loop.wav"}, "volume": 0.5, "pitch": 1.5,
      "spatialBlend": 1, "minDistance": 10, "maxDistance": 100, "rolloffMode": "Linear", "loop": true,
      "playOnCreate": true})");
  ASSERT_NE(SceneManager::LoadSceneFile(path, LoadSceneMode::Additive), nullptr);
  AudioSource* s = GameObject::Find("Speaker")->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  std::string err;
  // Compares pointers: the source must share the clip stored above, not hold an equal copy.
  EXPECT_EQ(s->clip, Assets::Load<AudioClip>("audio/loop.wav", err));
  EXPECT_EQ(s->volume, 0.5f);
  EXPECT_EQ(s->pitch, 1.5f);
  EXPECT_EQ(s->spatialBlend, 1.0f);
  EXPECT_EQ(s->minDistance, 10.0f);
  EXPECT_EQ(s->maxDistance, 100.0f);
  EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
  EXPECT_TRUE(s->loop);
  // No frame has been stepped since the load, so playOnCreate must have taken effect during the
  // load itself, with the clip and loop fields already set.
  EXPECT_TRUE(s->isPlaying());
}

// Scene files may leave fields out, as the error cases below do, so these values matter to saved
// scenes as well as to code.
TEST_F(AudioScenes, DefaultsOfANewSource) {
  auto* s = GameObject::Create("Fresh")->AddComponent<AudioSource>();
  EXPECT_EQ(s->clip, nullptr);
  EXPECT_EQ(s->volume, 1.0f);
  EXPECT_EQ(s->pitch, 1.0f);
  EXPECT_EQ(s->spatialBlend, 0.0f);
  EXPECT_EQ(s->minDistance, 1.0f);
  EXPECT_EQ(s->maxDistance, 500.0f);
  EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Logarithmic);
  EXPECT_FALSE(s->loop);
  EXPECT_TRUE(s->playOnCreate);
}

// One faulty fields object and a fragment of the error it must cause. The fragment is matched
// anywhere in the line, so the wording around it may change.
struct BadField {
  const char* fields;
  const char* expect;
  friend void PrintTo(const BadField& b, std::ostream* os) { *os << b.fields; }
};

class AudioSceneErrors : public AudioScenes, public ::testing::WithParamInterface<BadField> {};

TEST_P(AudioSceneErrors, NameTheSceneTheObjectTheFieldAndTheFault) {
  std::string path = SceneWith(GetParam().fields);
  // Drops what set-up and earlier steps logged, so the count below covers this load alone.
  log->Clear();
  // Keeps the expected error out of the test output. The check between the two calls is an EXPECT,
  // which does not return on failure, so echo is turned on again either way.
  Log::SetEcho(false);
  EXPECT_EQ(SceneManager::LoadSceneFile(path, LoadSceneMode::Additive), nullptr);
  Log::SetEcho(true);
  // Has to be an ASSERT: with no line captured, back() on the next line would be undefined.
  ASSERT_EQ(log->Count(LogLevel::Error, ""), 1);
  const std::string& line = log->lines().back().text;
  EXPECT_NE(line.find(path), std::string::npos) << line;
  EXPECT_NE(line.find("object 7"), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().expect), std::string::npos) << line;
  // A failed load must leave nothing behind, even though the object's id and name were valid.
  EXPECT_EQ(GameObject::Find("Speaker"), nullptr);
}

// The cases separate a well-formed reference to an absent file from a clip of the wrong JSON
// shape, and an unknown mode name from a mode that is not a name at all.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioSceneErrors,
    ::testing::Values(BadField{R"({"clip": {"clip": "audio/no-such-clip.wav"}})", "no-such-clip.wav\": file not found"},
                      BadField{R"({"clip": "audio/x.wav"})", "clip: expected {\"clip\""},
                      BadField{
                          R"({"rolloffMode": "Custom"})",
                          "field rolloffMode: unknown value \"Custom\" (expected one of \"Logarithmic\", \"Linear\")"},
                      BadField{R"({"rolloffMode": 1})", "field rolloffMode: expected a name"},
                      BadField{R"({"volume": "loud"})", "volume: expected a number"}),
    ByField(&BadField::fields));

TEST_F(AudioScenes, RolloffModesSaveByName) {
  Json linear, logarithmic;
  FieldCodec<AudioRolloffMode>::Save(AudioRolloffMode::Linear, linear);
  FieldCodec<AudioRolloffMode>::Save(AudioRolloffMode::Logarithmic, logarithmic);
  EXPECT_EQ(linear, Json("Linear"));
  EXPECT_EQ(logarithmic, Json("Logarithmic"));
  LoadContext c;
  // Starts at the other mode, so the check fails if Load returns true without writing its result.
  AudioRolloffMode m = AudioRolloffMode::Logarithmic;
  EXPECT_TRUE(FieldCodec<AudioRolloffMode>::Load(Json("Linear"), m, c));
  EXPECT_EQ(m, AudioRolloffMode::Linear);
}

}  // namespace
}  // namespace engine::test
