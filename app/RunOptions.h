#pragma once
// What one run of the game is asked to do: how long, with what seed and input,
// and where its report and trace go. Filled by the command line (app/CommandLine.h).
#include <string>
#include <vector>

namespace stackfall {

struct RunOptions {
  int frames = -1;  // -1: use seconds
  float seconds = 10.0f;
  float dt = 1.0f / 72.0f;
  unsigned seed = 1;
  int scene = 0;                   // build index to start from
  std::string timeline;            // optional file of timed inputs
  std::string report;              // file for the report; stdout when empty
  std::string trace;               // file for one JSON line per traced frame; none when empty
  int traceEvery = 1;              // trace frames whose number is a multiple of this
  std::vector<std::string> watch;  // NAME.FIELD values written to the trace
  bool quiet = false;              // no log echo on stderr
  bool lengthGiven = false;        // --frames or --seconds was on the command line
  std::string screenshot;          // PNG of the centre eye (drawn off-screen) when set
  std::vector<float> at;           // game times of the pictures (default: the end of the run)
  bool window = false;             // play in a window (app/WindowRunner.h)
  bool mirror = false;             // the window shows both eyes side by side
  std::string platform;            // run as this platform instead of the build's VR_PLATFORM when set

  /// The number of frames the run steps (from frames, else seconds / dt).
  int FrameBudget() const;
};

}  // namespace stackfall
