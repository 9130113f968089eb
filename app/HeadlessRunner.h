#pragma once
// Runs the game without window or device: a fixed frame time for a number of
// frames or seconds, a seed, an optional input timeline; ends with a JSON
// report of the world's state.
#include <nlohmann/json.hpp>
#include <string>

namespace stackfall {

struct RunOptions {
  int frames = -1;          // -1: use seconds
  float seconds = 10.0f;
  float dt = 1.0f / 72.0f;
  unsigned seed = 1;
  int scene = 0;            // build index to start from
  std::string timeline;     // optional file of timed inputs
  std::string report;       // file for the report; stdout when empty
  bool quiet = false;       // no log echo on stderr
};

/// Parses the command line; false with a message (or the help text) in out.
bool ParseArgs(int argc, char** argv, RunOptions& opts, std::string& out, bool& help);
std::string HelpText();
/// Runs the world and returns the report; exit code 0 unless loading failed.
int RunHeadless(const RunOptions& opts, nlohmann::json& report);

}  // namespace stackfall
