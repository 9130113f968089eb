#pragma once
// The game's command line, parsed in one place with CLI11: every option is
// typed and range-checked, so a number that does not fit is refused with a
// message instead of wrapping. New options go into AddRunOptions.
#include <string>

#include "app/RunOptions.h"

namespace CLI {
class App;
}

namespace stackfall {

/// The longest run the command line accepts, in frames (a little over 16 days at 72 Hz).
inline constexpr int kMaxFrames = 100'000'000;

/// Declares every option on app, writing into opts. Called once per parse.
void AddRunOptions(CLI::App& app, RunOptions& opts);

/// What ParseCommandLine decided.
struct ParseOutcome {
  bool run = false;     // true: go on and run with the options
  int exitCode = 0;     // when !run: 0 after --help, non-zero on a bad command line
  std::string message;  // the help text or the error, for the caller to print
};

/// Parses argv into opts. Checks that span options (frames, seconds / dt) stay within kMaxFrames.
ParseOutcome ParseCommandLine(int argc, const char* const* argv, RunOptions& opts);

}  // namespace stackfall
