// stackfall: the game's executable. Runs headless (no window yet): see --help.
#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/TraceWriter.h"

int main(int argc, char** argv) {
  stackfall::RunOptions opts;
  stackfall::ParseOutcome parsed = stackfall::ParseCommandLine(argc, argv, opts);
  std::string err;
  if (!parsed.run) {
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
  int rc = stackfall::RunHeadless(opts, report);
  if (!stackfall::WriteAllText(opts.report, stackfall::ReportText(report), err)) {
    std::cerr << "stackfall: " << err << "\n";
    return stackfall::kExitWriteFailed;
  }
  return rc;
}
