#pragma once
// Runs the game without window or device: a fixed frame time for a number of
// frames or seconds, a seed, an optional input timeline and trace; ends with a
// JSON report of the world's state.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/RunOptions.h"

namespace stackfall {

/// The exit codes of a run (the report's "error" says why for every non-zero one).
enum ExitCode : int {
  kExitOk = 0,
  kExitBadInput = 2,      // the timeline could not be loaded
  kExitSceneFailed = 3,   // the start scene did not load
  kExitGameFailed = 4,    // the game ended the run as failed (Application::Fail: its game scene did not load)
  kExitUsage = 64,        // a bad command line, or a --watch that names nothing
  kExitWriteFailed = 74,  // the report or the trace could not be written in full
};

class FrameDriver;

/// Runs the world and fills the report; returns one of ExitCode. With a driver
/// (the window), the driver is attached to the world and called around every
/// frame; one that cannot attach says why and the run goes on headless.
/// Call once per process: it registers the modules and makes the world.
int RunHeadless(const RunOptions& opts, nlohmann::json& report, FrameDriver* driver = nullptr);

/// The report as text; strings that are not UTF-8 are written with replacement characters.
std::string ReportText(const nlohmann::json& report);

}  // namespace stackfall
