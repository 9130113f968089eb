#pragma once
// A test world with the rendering and animation types registered and the
// assets folder pointed at tests/data/anim.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace engine::test {

/// Runs test code inside a frame's OnUpdate and OnLateUpdate.
class FrameHooks : public Component {
 public:
  std::function<void()> update, late;
  void OnUpdate() override {
    if (update) update();
  }
  void OnLateUpdate() override {
    if (late) late();
  }
};

class AnimWorld : public WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::shared_ptr<anim::AnimatorController> Controller(const std::string& path);
  /// A new active object with an animator playing the controller file.
  anim::Animator* Animated(const std::string& name, const std::string& controller);
  /// Writes text to a file under the test's temporary folder; returns the full path.
  std::string Write(const std::string& name, const std::string& text);

  std::string savedRoot;
};

}  // namespace engine::test
