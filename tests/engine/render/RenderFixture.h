#pragma once
// A test world with the rendering types registered and the assets folder
// pointed at tests/data/render.
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "tests/support/WorldFixture.h"

namespace engine::test {

class RenderWorld : public WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Writes text to a file under the test's temporary folder; returns the full path.
  std::string Write(const std::string& name, const std::string& text);
  /// Loads a scene file written from text (additively); null when it fails.
  Scene* LoadText(const std::string& name, const std::string& json);

  std::string savedRoot;
};

}  // namespace engine::test
