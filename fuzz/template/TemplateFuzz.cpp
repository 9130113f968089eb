// Object templates: the input is a template file beside the game's own (so it
// can name them, or itself), instantiated in a fresh world. Instantiate either
// returns the copy or logs an error naming the file and leaves no object behind.
#include "app/Modules.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "fuzz/support/FuzzInput.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = (fuzz::QuietLog(), stackfall::RegisterModules(), fuzz::ScratchAssets("templates"));
  fuzz::WriteScratch(root.substr(fuzz::ScratchDir().size() + 1) + "/templates/Fuzz.json", data, size);
  Assets::SetRoot(root);
  {
    World world;
    LogCapture log;
    std::string error;
    TemplateRef t = TemplateRef::Get("Fuzz", error);
    if (!t) {
      FUZZ_CHECK(error.find("Fuzz.json") != std::string::npos, "the error does not name the file: " + error);
    } else {
      size_t before = fuzz::LiveObjects();
      if (!Instantiate(t)) {
        FUZZ_CHECK(fuzz::LiveObjects() == before, "a failed instantiation left objects in the world");
        FUZZ_CHECK(log.Count(LogLevel::Error, "Fuzz") > 0, "the error does not name the template");
      }
      world.RunFrames(2, 1.0f / 72.0f);
    }
  }
  Assets::SetRoot(STACKFALL_ASSETS_DIR);
  return 0;
}
