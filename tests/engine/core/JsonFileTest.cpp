// The one bounded read every file loader goes through: a device that never ends
// or a file larger than a loader takes is an error naming the file, read only
// one byte past the limit.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonFile.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

TEST(JsonFile, ReadsAreBoundedAndSayWhyTheyStop) {
  const std::string exact = test::WriteTempFile("exact.txt", std::string(100, 'a'));
  struct Case {
    std::string path;
    size_t limit;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      {exact, 100, true, ""},
      {exact, 99, false, "holds more than 99 bytes"},
      {"/dev/zero", 1 << 20, false, "/dev/zero: holds more than 1048576 bytes"},
      {"/dev/null", 10, true, ""},
      {"/no/such/file.json", 10, false, "/no/such/file.json: file not found"},
      {"/tmp", 10, false, "/tmp: is a folder"},
  };
  for (const Case& c : cases) {
    std::string text = "left over", error;
    EXPECT_EQ(ReadFileBounded(c.path, c.limit, text, error), c.ok) << c.path;
    if (c.ok) {
      EXPECT_EQ(text.size(), c.path == exact ? 100u : 0u) << c.path;
    } else {
      EXPECT_TRUE(text.empty()) << c.path;
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(JsonFile, AnEndlessDeviceIsNoJsonFile) {
  std::string error;
  EXPECT_EQ(ReadJsonFile("/dev/zero", error), nullptr);
  EXPECT_NE(error.find("/dev/zero: holds more than " + std::to_string(kMaxJsonBytes) + " bytes"), std::string::npos)
      << error;
}

}  // namespace
}  // namespace engine
