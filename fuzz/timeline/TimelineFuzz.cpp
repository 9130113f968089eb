// Timelines: any bytes either load or fail with an error naming the file; a
// timeline that loads is replayed over the real game from its boot scene, played
// through the opening into play (as the scripted runs skip it), so that its calls
// reach the level's own methods; every event applies or is skipped with an error
// line. The errors must survive being written into a report (they may quote
// bytes that are not UTF-8).
#include <nlohmann/json.hpp>

#include "app/Modules.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Timeline.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/XrSystem.h"
#include "fuzz/support/FuzzInput.h"
#include "tests/game/core/support/Opening.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 72.0f;

void CheckReportable(const std::string& text) {
  nlohmann::json report = {{"error", text}};
  std::string dumped = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  FUZZ_CHECK(!nlohmann::json::parse(dumped, nullptr, false).is_discarded(), "the report of the error is not JSON");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fuzz::QuietLog(), stackfall::RegisterModules(), true);
  (void)ready;
  const std::string path = fuzz::WriteScratch("timelines/Fuzz.json", data, size);
  World world;
  LogCapture log;
  InputSystem::Current();
  xr::XrSystem::Current();
  std::string error;
  Timeline& timeline = world.GetSubsystem<Timeline>();
  if (!timeline.Load(path, error)) {
    FUZZ_CHECK(error.find(path) != std::string::npos, "the error does not name the file: " + error);
    CheckReportable(error);
    return 0;
  }
  // The boot, the opening skipped, then two seconds of play: events due by then
  // apply (a timeline that stops the game early just ends the opening sooner).
  FUZZ_CHECK(SceneManager::LoadScene(0, LoadSceneMode::Single), "the boot scene did not load");
  game::test::PlayThroughOpening(40.0f, kFrame);
  world.RunFrames(2 * 72, kFrame);
  for (const LogLine& line : log.lines()) CheckReportable(line.text);
  return 0;
}
