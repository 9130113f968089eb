// Distance fades and directions as the listener hears them.
#include <gtest/gtest.h>

#include "engine/audio/Spatial.h"
#include "tests/support/TestNames.h"

namespace engine::test {
namespace {

struct GainCase {
  AudioRolloffMode mode;
  float distance, minD, maxD, gain;
  friend void PrintTo(const GainCase& c, std::ostream* os) {
    *os << (c.mode == AudioRolloffMode::Linear ? "linear" : "log") << " at " << c.distance << " in [" << c.minD << ", "
        << c.maxD << "]";
  }
};

class DistanceGains : public ::testing::TestWithParam<GainCase> {};

TEST_P(DistanceGains, FollowTheRolloffFormula) {
  const GainCase& c = GetParam();
  EXPECT_NEAR(DistanceGain(c.mode, c.distance, c.minD, c.maxD), c.gain, 1e-6f);
}

constexpr auto Log = AudioRolloffMode::Logarithmic;
constexpr auto Lin = AudioRolloffMode::Linear;
INSTANTIATE_TEST_SUITE_P(Audio, DistanceGains,
                         ::testing::Values(GainCase{Log, 0.0f, 1, 500, 1.0f},     // on the listener
                                           GainCase{Log, 1.0f, 1, 500, 1.0f},     // at min distance
                                           GainCase{Log, 10.0f, 1, 500, 0.1f},    // min / distance
                                           GainCase{Log, 40.0f, 10, 100, 0.25f},  // the one-shots' settings
                                           GainCase{Log, 200.0f, 10, 100, 0.1f},  // held at max distance
                                           GainCase{Lin, 5.0f, 10, 100, 1.0f}, GainCase{Lin, 55.0f, 10, 100, 0.5f},
                                           GainCase{Lin, 100.0f, 10, 100, 0.0f}, GainCase{Lin, 150.0f, 10, 100, 0.0f},
                                           GainCase{Lin, 20.0f, 10, 10, 0.0f}),  // max not above min
                         NamedBy([](const GainCase& c) {
                           return ParamName(c.mode, "at", c.distance, "in", c.minD, c.maxD);
                         }));

TEST(Spatialize, FlatSourcesIgnoreDistanceAndDirection) {
  SpatialParams p;
  p.spatialBlend = 0.0f;
  SpatialMix m = Spatialize(p, {100, 0, 0}, {0, 0, 0}, Quaternion::identity());
  EXPECT_FLOAT_EQ(m.gain, 1.0f);
  EXPECT_EQ(m.direction, Vector3(0, 0, 1));
}

TEST(Spatialize, DirectionIsInTheListenersFrame) {
  SpatialParams p;
  p.spatialBlend = 1.0f;
  // A listener turned 90 degrees to the right faces +X: a source at +X is ahead,
  // one at +Z is on its left.
  Quaternion right = Quaternion::Euler(0, 90, 0);
  SpatialMix ahead = Spatialize(p, {5, 0, 0}, {0, 0, 0}, right);
  SpatialMix left = Spatialize(p, {0, 0, 5}, {0, 0, 0}, right);
  EXPECT_NEAR(ahead.direction.z, 1.0f, 1e-5f);
  EXPECT_NEAR(left.direction.x, -1.0f, 1e-5f);
  EXPECT_NEAR(ahead.gain, 0.2f, 1e-6f);
  // Unrotated: +X is on the right.
  EXPECT_NEAR(Spatialize(p, {3, 0, 0}, {1, 0, 0}, Quaternion::identity()).direction.x, 1.0f, 1e-5f);
}

TEST(Spatialize, HalfBlendIsHalfwayInGainAndDirection) {
  SpatialParams p;
  p.spatialBlend = 0.5f;
  SpatialMix m = Spatialize(p, {10, 0, 0}, {0, 0, 0}, Quaternion::identity());
  EXPECT_NEAR(m.gain, 0.55f, 1e-6f);                 // halfway between 1 and 0.1
  EXPECT_NEAR(m.direction.x, m.direction.z, 1e-5f);  // between ahead and right
  EXPECT_NEAR(m.direction.magnitude(), 1.0f, 1e-5f);
}

TEST(Spatialize, ASourceOnTheListenerIsCentred) {
  SpatialParams p;
  p.spatialBlend = 1.0f;
  SpatialMix m = Spatialize(p, {2, 1, 3}, {2, 1, 3}, Quaternion::identity());
  EXPECT_FLOAT_EQ(m.gain, 1.0f);
  EXPECT_EQ(m.direction, Vector3(0, 0, 0));
}

}  // namespace
}  // namespace engine::test
