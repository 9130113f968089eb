// stackfall: the game's executable. Runs headless (no window yet): see --help.
#include <fstream>
#include <iostream>

#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
  stackfall::RunOptions opts;
  std::string msg;
  bool help = false;
  if (!stackfall::ParseArgs(argc, argv, opts, msg, help)) {
    std::cerr << "stackfall: " << msg << "\n";
    return 64;
  }
  if (help) {
    std::cout << msg;
    return 0;
  }
  nlohmann::json report;
  int rc = stackfall::RunHeadless(opts, report);
  if (opts.report.empty()) {
    std::cout << report.dump(2) << "\n";
  } else {
    std::ofstream out(opts.report);
    if (!out) {
      std::cerr << "stackfall: cannot write the report to " << opts.report << "\n";
      return 74;
    }
    out << report.dump(2) << "\n";
  }
  return rc;
}
