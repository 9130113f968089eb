// stackfall: the game's executable. Runs headless, or in a window with --window: see --help.
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ProcessMemory.h"
#include "app/TraceWriter.h"
#include "app/WindowDriver.h"

// Makes one run from the parsed options and writes its report even when the run returns a nonzero
// code; a failed write replaces that code.
int main(int argc, char** argv) {
  stackfall::UseOneMallocArena();
  stackfall::RunOptions opts;
  stackfall::ParseOutcome parsed = stackfall::ParseCommandLine(argc, argv, opts);
  std::string err;
  if (!parsed.run) {
    // Only a nonzero code sends the message to stderr; with zero the message is the output itself,
    // so failing to write it fails the process.
    if (parsed.exitCode != 0) {
      std::cerr << "stackfall: " << parsed.message;
      return parsed.exitCode;
    }
    if (!stackfall::WriteAllText("", parsed.message, err)) {
      std::cerr << "stackfall: " << err << "\n";
      return stackfall::kExitWriteFailed;
    }
    return 0;
  }
  nlohmann::json report;
  std::unique_ptr<stackfall::WindowDriver> window;
  if (opts.window) window = std::make_unique<stackfall::WindowDriver>(opts);
  // Without the window option this passes a null driver; main keeps ownership, so the driver
  // outlives the call.
  int rc = stackfall::RunHeadless(opts, report, window.get());
  if (!stackfall::WriteAllText(opts.report, stackfall::ReportText(report), err)) {
    std::cerr << "stackfall: " << err << "\n";
    return stackfall::kExitWriteFailed;
  }
  return rc;
}
