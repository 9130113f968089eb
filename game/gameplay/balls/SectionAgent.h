#pragma once
// A section of the level that a ball reports through Ball::OnAgentCollided:
// the ball finds sections on the object it leaves and on that object's
// ancestors, and a section whose block moves reports itself. Declared here so
// that the ball does not include the towers, which stand above it; the
// towers' ForceSleepingAgent implements it.
namespace game {

class SectionAgent {
 public:
  virtual ~SectionAgent() = default;
};

}  // namespace game
