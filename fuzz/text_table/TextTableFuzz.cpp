// The text table: any bytes parse into a table (faulty lines skipped and counted).
#include <string_view>

#include "engine/core/Log.h"
#include "fuzz/support/FuzzInput.h"
#include "game/core/text/StringTableParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (engine::fuzz::QuietLog(), true);
  (void)ready;
  game::StringTable table;
  int faults = game::ParseStringTable("Fuzz", std::string_view(reinterpret_cast<const char*>(data), size), table);
  FUZZ_CHECK(faults >= 0, "a negative fault count");
  return 0;
}
