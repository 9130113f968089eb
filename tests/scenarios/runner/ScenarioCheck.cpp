/*
 * Takes each expectation of a scenario in turn, finds the part of the run it speaks of and
 * compares the two as JSON. For a trace entry, Check asks FindLine for the line, which first asks
 * Origin where to count from; a report entry is read straight from the report by its pointer.
 * Matches then compares the values recursively and stops at the first difference inside one value.
 * A failed expectation adds its message and the loop goes on, so one run can list several
 * mismatches.
 */
#include "tests/scenarios/runner/ScenarioCheck.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace stackfall::scenario {
namespace {

using nlohmann::json;

// Where an expectation's time counts from: the start, or with "after" the
// frame and time at which the run reached that timeline mark (the report's
// "timeline" part). False with error when the mark was never reached.
bool Origin(const json& e, const json& report, int& frame, double& t, std::string& where, std::string& error) {
  frame = 0;
  t = 0;
  // Without "after" the zeros stand, so frames and times count from the start of the run.
  if (!e.contains("after")) return true;
  if (!e["after"].is_string()) {
    error = "\"after\" must name a timeline mark: " + e.dump();
    return false;
  }
  const std::string mark = e["after"].get<std::string>();
  where = "after " + mark + " ";
  const json::json_pointer p("/timeline/marks");
  // The mark is looked up as a plain key, so a slash in its name is not read as a path.
  if (!report.contains(p) || !report[p].contains(mark)) {
    error = where + ": the run never reached the mark \"" + mark + "\"";
    return false;
  }
  const json& m = report[p][mark];
  frame = m.value("frame", 0);
  t = m.value("t", 0.0);
  return true;
}

// The first traced line at or after the expectation's frame or time; null when the trace ends before.
const json* FindLine(const json& e, const std::vector<json>& trace, const json& report, std::string& where,
                     std::string& error) {
  int fromFrame = 0;
  double fromT = 0;
  if (!Origin(e, report, fromFrame, fromT, where, error)) return nullptr;
  // When an entry has both "frame" and "t", the whole-number frame wins. A frame written as 4.0 is
  // not an integer in JSON and falls through to "t".
  if (e.contains("frame") && e["frame"].is_number_integer()) {
    int f = fromFrame + e["frame"].get<int>();
    where += "frame " + std::to_string(f);
    // The frame must be there exactly: with frames 2 and 4 traced, asking for 3 is an error and
    // does not give 4.
    for (const json& l : trace)
      if (l.value("frame", -1) == f) return &l;
    error = where + ": not in the trace (traced frames must include it; see --trace-every)";
    return nullptr;
  }
  if (e.contains("t") && e["t"].is_number()) {
    double t = fromT + e["t"].get<double>();
    where += "t " + json(t).dump();
    // The scan takes the first hit in list order, so it relies on lines sorted by time. The 1e-6
    // lets a line at 0.4999995 meet a t of 0.5 despite rounding.
    for (const json& l : trace)
      if (l.value("time", -1.0) + 1e-6 >= t) return &l;
    error = where + ": the trace ends before it";
    return nullptr;
  }
  error = "an expectation needs \"frame\" (a whole number) or \"t\" (seconds): " + e.dump();
  return nullptr;
}

double Tolerance(const json& e, double fallback) {
  return e.contains("tolerance") && e["tolerance"].is_number() ? e["tolerance"].get<double>() : fallback;
}

}  // namespace

bool Matches(const json& want, const json& got, double tol, std::string& why) {
  // Integers and floats compare as doubles, so 1 matches 1.0; a tolerance of 0 demands equality.
  if (want.is_number() && got.is_number()) {
    double w = want.get<double>(), g = got.get<double>();
    if (std::fabs(w - g) <= tol) return true;
    std::ostringstream m;
    m << "expected " << want.dump() << " (within " << tol << "), got " << got.dump();
    why = m.str();
    return false;
  }
  if (want.is_array() && got.is_array()) {
    // Sizes are compared first, so got[i] below stays in range.
    if (want.size() != got.size()) {
      why = "expected " + std::to_string(want.size()) + " values, got " + got.dump();
      return false;
    }
    for (size_t i = 0; i < want.size(); ++i)
      if (!Matches(want[i], got[i], tol, why)) {
        // Each level puts its own step in front, so a nested difference reads like ".a: [1]:
        // expected 1".
        why = "[" + std::to_string(i) + "]: " + why;
        return false;
      }
    return true;
  }
  if (want.is_object() && got.is_object()) {
    for (auto& [k, v] : want.items()) {
      // Must come before got[k]: reading an absent key of a const object is undefined.
      if (!got.contains(k)) {
        why = "." + k + ": missing";
        return false;
      }
      if (!Matches(v, got[k], tol, why)) {
        why = "." + k + ": " + why;
        return false;
      }
    }
    return true;
  }
  // Reached by strings, booleans, nulls and pairs of different kinds, such as 1 against "1", which
  // differ.
  if (want == got) return true;
  why = "expected " + want.dump() + ", got " + got.dump();
  return false;
}

std::vector<std::string> Check(const json& expected, const std::vector<json>& trace, const json& report) {
  std::vector<std::string> errors;
  // The file's tolerance, or 1e-4; a trace entry may override it, a report entry may not.
  const double tol = Tolerance(expected, 1e-4);
  if (expected.contains("trace")) {
    for (const json& e : expected["trace"]) {
      std::string where, error;
      const json* line = FindLine(e, trace, report, where, error);
      if (!line) {
        errors.push_back(error);
        continue;
      }
      if (!e.contains("values") || !e["values"].is_object()) {
        errors.push_back(where + ": needs \"values\": {\"NAME.FIELD\": value}");
        continue;
      }
      for (auto& [field, want] : e["values"].items()) {
        std::string why;
        if (!line->contains(field))
          errors.push_back(where + ": " + field + " is not in the trace (is it watched in run.json?)");
        else if (!Matches(want, (*line)[field], Tolerance(e, tol), why))
          errors.push_back(where + ": " + field + ": " + why);
      }
    }
  }
  if (expected.contains("report")) {
    for (auto& [pointer, want] : expected["report"].items()) {
      std::string why;
      json::json_pointer p;
      // Parsing throws when a non-empty pointer lacks its leading slash; caught here, it costs
      // only this entry.
      try {
        p = json::json_pointer(pointer);
      } catch (const json::exception&) {
        errors.push_back("report: \"" + pointer + "\" is not a JSON pointer (like \"/game/balls\")");
        continue;
      }
      if (!report.contains(p))
        errors.push_back("report " + pointer + ": missing");
      else if (!Matches(want, report[p], tol, why))
        errors.push_back("report " + pointer + ": " + why);
    }
  }
  return errors;
}

}  // namespace stackfall::scenario
