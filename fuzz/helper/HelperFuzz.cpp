// The text utility's Decrypt: any text under a fixed key is refused with an
// empty string and exactly one error line (no input can carry a valid tag).
#include <string_view>

#include "engine/core/Log.h"
#include "fuzz/support/FuzzInput.h"
#include "game/core/debug/Helper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (engine::fuzz::QuietLog(), true);
  (void)ready;
  engine::LogCapture log;
  const std::string out =
      game::Helper::Decrypt(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz-key-16bytes");
  FUZZ_CHECK(out.empty(), "a forged text decrypted");
  FUZZ_CHECK(log.Count(engine::LogLevel::Error, "Helper: ") == 1, "not exactly one error line");
  return 0;
}
