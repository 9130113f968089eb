// Project settings: loading either succeeds or fails with an error naming the file.
#include "engine/core/ProjectSettings.h"
#include "fuzz/support/FuzzInput.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::WriteScratch("project.json", data, size);
  ProjectSettings out = ProjectSettings::Defaults();
  std::string error;
  if (!ProjectSettings::LoadFrom(path, out, error))
    FUZZ_CHECK(error.rfind(path, 0) == 0, "the error does not start with the file: " + error);
  return 0;
}
