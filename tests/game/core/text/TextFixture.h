#pragma once
// A test world whose assets folder is a fresh temporary one, so each test
// authors its own text resource; the real folder comes back afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "game/core/text/DataStrings.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game::test {

class TextFixture : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
    savedRoot_ = engine::Assets::Root();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("stackfall_text_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(root_ / "resources");
    engine::Assets::SetRoot(root_.string());
  }
  void TearDown() override {
    engine::Assets::SetRoot(savedRoot_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    WorldFixture::TearDown();
  }
  /// Writes the text resource exactly as given (no line-end conversion).
  void WriteResource(const std::string& text) {
    std::ofstream(root_ / "resources" / "StringValues.txt", std::ios::binary) << text;
  }
  /// A live table loaded from the current resource.
  DataStrings* MakeTable(const std::string& name = "Strings") {
    return engine::GameObject::Create(name)->AddComponent<DataStrings>();
  }

  std::string savedRoot_;
  std::filesystem::path root_;
};

}  // namespace game::test
