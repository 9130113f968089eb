/*
 * Turns argv into a filled RunOptions and a verdict on whether to run. AddRunOptions ties each
 * option to a field, with validators that refuse a bad number before CLI11 converts it;
 * ParseCommandLine then checks what no single option can, that a time divided by --dt stays within
 * kMaxFrames. FrameBudget relies on that check, since it casts the same quotient to int.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/Modules.h"

namespace stackfall {
namespace {

// strtod also reads hex ("0x10") and words ("inf"); the command line takes plain decimals only.
bool DecimalText(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789+-.eE") == std::string::npos;
}

// CLI11's own conversions read "010" as octal and let "nan" through its Range
// check, so every number goes through one of these two first. Each rewrites the
// text it accepts into a plain decimal form the conversion cannot misread.
CLI::Validator WholeNumber(long long lo, long long hi) {
  // CLI11 hands the text in by reference and takes an empty return as acceptance. Because the
  // options attach this with transform, not check, the rewritten text is what gets converted.
  return CLI::Validator(
      [lo, hi](std::string& s) -> std::string {
        const std::string range = " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
        long long v = 0;
        const char* end = s.data() + s.size();
        // from_chars reads base ten, so "010" is 10. It stops at the first character that does not
        // fit: "1e3" gives 1 with p on the "e", which sends it to the strtod branch.
        auto [p, ec] = std::from_chars(s.data(), end, v);
        if (ec != std::errc() || p != end) {
          // "1e3" is a whole number too; anything else that reads as a number is named out of range or fractional.
          char* dend = nullptr;
          double d = std::strtod(s.c_str(), &dend);
          if (!DecimalText(s) || dend != s.c_str() + s.size() || !std::isfinite(d)) return s + " is not a whole number";
          // The range comes before the cast because casting a double too large for long long is
          // undefined: "1e30" ends here, while "1e3" goes on to become 1000.
          if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) return s + " is out of range" + range;
          if (d != std::floor(d)) return s + " is not a whole number";
          v = static_cast<long long>(d);
        } else if (v < lo || v > hi) {
          return s + " is out of range" + range;
        }
        s = std::to_string(v);
        return {};
      },
      std::to_string(lo) + " to " + std::to_string(hi));
}

CLI::Validator FiniteNumber(double lo, double hi) {
  std::ostringstream range;
  range << lo << " to " << hi;
  return CLI::Validator(
      [lo, hi, r = range.str()](std::string& s) -> std::string {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (!DecimalText(s) || end != s.c_str() + s.size() || !std::isfinite(v)) return s + " is not a finite number";
        if (v < lo || v > hi) return s + " is out of range (" + r + ")";
        return {};
      },
      range.str());
}

}  // namespace

int RunOptions::FrameBudget() const {
  if (frames >= 0) return frames;
  // A part frame rounds up: 1 s at 0.4 is 2.5, so 3 frames. The small subtraction absorbs float
  // error: 0.01 as a float lies just below 0.01, so 10 s gives about 1000.00002, which ceil alone
  // would make 1001.
  return static_cast<int>(std::ceil(static_cast<double>(seconds) / dt - 1e-4));
}

// The options keep references to o's fields, so o must outlive the parse; an option not given
// leaves its field's default.
void AddRunOptions(CLI::App& app, RunOptions& o) {
  app.add_option("--frames", o.frames, "run N frames (default: --seconds)")
      ->type_name("N")
      ->transform(WholeNumber(0, kMaxFrames));
  app.add_option("--seconds", o.seconds, "run S seconds of frame time (default 10)")
      ->type_name("S")
      ->transform(FiniteNumber(0, 1e6));
  // The lower bound keeps dt above zero, as FrameBudget and the frame checks divide by it.
  app.add_option("--dt", o.dt, "fixed frame time in seconds (default 1/72, the standalone headsets' rate)")
      ->type_name("SECONDS")
      ->transform(FiniteNumber(1e-4, 1));
  app.add_option("--seed", o.seed, "seed of the random source (default 1)")
      ->type_name("N")
      ->transform(WholeNumber(0, 4294967295LL));
  app.add_option("--scene", o.scene, "build index to start from (default 0, the boot scene)")
      ->type_name("INDEX")
      ->transform(WholeNumber(0, 100000));
  app.add_option("--timeline", o.timeline, "replay scripted input from FILE (format: docs/engine/core.md)")
      ->type_name("FILE");
  app.add_option("--report", o.report, "write the final state report (JSON) to FILE instead of stdout")
      ->type_name("FILE");
  app.add_option("--trace", o.trace, "write one JSON line per frame to FILE: frame, time and the watched values")
      ->type_name("FILE");
  // N starts at 1 because the runner takes the frame number modulo it.
  app.add_option("--trace-every", o.traceEvery, "trace only frames whose number is a multiple of N (default 1)")
      ->type_name("N")
      ->transform(WholeNumber(1, kMaxFrames));
  app.add_option("--watch", o.watch,
                 "trace the field FIELD of the first component of type NAME, or of the object named NAME "
                 "(repeatable; several may follow one --watch)")
      ->type_name("NAME.FIELD")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_flag("--quiet", o.quiet, "do not echo log lines on stderr");
  app.add_option("--platform", o.platform,
                 "run as this headset platform instead of the build's VR_PLATFORM (its rig, input back end and "
                 "simulated controllers)")
      ->type_name("NAME")
      ->check(CLI::IsMember(PlatformNames()));
  CLI::Option* shot = app.add_option("--screenshot", o.screenshot,
                                     "draw off-screen (no display needed) and write the centre eye to FILE (PNG)")
                          ->type_name("FILE");
  app.add_option("--at", o.at,
                 "game time of the picture (repeatable: FILE-SECONDS.png each); the run ends after the last one "
                 "unless --frames or --seconds is given")
      ->type_name("SECONDS")
      ->transform(FiniteNumber(0, 1e6))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->needs(shot);
  app.add_flag("--window", o.window,
               "play in a window: the mouse aims, left click fires, right click is back, W A S D / arrows the "
               "touchpad edges, Space its middle, M or Tab the menu, Q / E turn the head (docs/app.md)");
  app.add_flag("--mirror", o.mirror, "with --window: both eyes side by side");
}

ParseOutcome ParseCommandLine(int argc, const char* const* argv, RunOptions& opts) {
  CLI::App app{"stackfall: the game, run headless.", "stackfall"};
  AddRunOptions(app, opts);
  ParseOutcome r;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    // --help also arrives as a ParseError, with exit code 0; the string streams catch what CLI11
    // would print, so the caller decides where it goes.
    r.exitCode = app.exit(e, out, err);
    r.message = r.exitCode == 0 ? out.str() : err.str();
    // A bad command line is a usage error whatever CLI11 numbers it.
    if (r.exitCode != 0) r.exitCode = 64;
    return r;
  }
  // Each value can be in range alone and the pair still be too long: 1e6 s at 1e-4 is 1e10 frames,
  // more than an int holds. With --frames given, seconds does not set the length, so it is not
  // checked.
  if (opts.frames < 0 && static_cast<double>(opts.seconds) / opts.dt > kMaxFrames) {
    std::ostringstream m;
    m << "--seconds " << opts.seconds << " at --dt " << opts.dt << " is more than " << kMaxFrames << " frames\n";
    r.exitCode = 64;
    r.message = m.str();
    return r;
  }
  // A picture's time is a frame count too (the run lasts until the last one).
  for (float t : opts.at)
    if (static_cast<double>(t) / opts.dt > kMaxFrames) {
      std::ostringstream m;
      m << "--at " << t << " at --dt " << opts.dt << " is more than " << kMaxFrames << " frames\n";
      r.exitCode = 64;
      r.message = m.str();
      return r;
    }
  // Counted from the command line, since "--seconds 10" leaves the same value as the default.
  opts.lengthGiven = app.count("--frames") > 0 || app.count("--seconds") > 0;
  r.run = true;
  return r;
}

}  // namespace stackfall
