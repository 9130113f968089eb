// Runs one scenario: the game with the scenario's options and timeline, then the
// trace and the report against its expected file. Usage:
//   scenario_runner GAME_EXE SCENARIO_DIR WORK_DIR
// Exit 0 when every expectation holds; otherwise each mismatch is printed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

#include "tests/scenarios/runner/ScenarioCheck.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Returns false both for a file that cannot be opened and for bad JSON, but prints only for the
// latter. Parsing is told not to throw, so bad input comes back as a discarded value, which has
// then replaced out.
bool ReadJson(const fs::path& p, json& out) {
  std::ifstream in(p);
  if (!in) return false;
  out = json::parse(in, nullptr, false);
  if (out.is_discarded()) {
    std::cerr << p.string() << ": not valid JSON\n";
    return false;
  }
  return true;
}

// Takes the arguments by value because execv wants writable, null-terminated strings that stay
// alive until the call. args[0] is the program's path; execv does not search PATH. Returns the
// exit code, or -1 when the fork or wait fails or a signal ended the child.
int Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves without flushing the output buffers copied from
    // the parent, which would print their text twice.
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: scenario_runner GAME_EXE SCENARIO_DIR WORK_DIR\n";
    return 2;
  }
  const fs::path dir = argv[2], work = argv[3];
  const std::string name = dir.filename().string();
  json run, expected;
  if (!ReadJson(dir / "run.json", run) || !run.contains("args") || !run["args"].is_array()) {
    std::cerr << name << ": run.json needs {\"args\": [...]}\n";
    return 2;
  }
  if (!ReadJson(dir / "expected.json", expected)) {
    std::cerr << name << ": expected.json is missing\n";
    return 2;
  }
  fs::create_directories(work);
  const fs::path trace = work / "trace.jsonl", report = work / "report.json";
  // Results of an earlier run must go first, or a game that stops before writing would be judged
  // by old files.
  fs::remove(trace);
  fs::remove(report);
  std::vector<std::string> args{argv[1]};
  // A bare 90 or true in run.json is passed as its JSON text; strings are unwrapped, since dump
  // would keep their quotes.
  for (const json& a : run["args"]) args.push_back(a.is_string() ? a.get<std::string>() : a.dump());
  // The scenario's own timeline.json, or "timeline" naming one relative to the scenario folder
  // (a shared timeline such as the assets' example).
  fs::path timeline = dir / "timeline.json";
  if (run.contains("timeline") && run["timeline"].is_string()) timeline = dir / run["timeline"].get<std::string>();
  // Only a timeline named in run.json has to exist; without one, a missing timeline.json just
  // means no --timeline option.
  if (run.contains("timeline") && !fs::exists(timeline)) {
    std::cerr << name << ": run.json names the timeline " << timeline.string() << ", which does not exist\n";
    return 2;
  }
  if (fs::exists(timeline)) args.insert(args.end(), {"--timeline", timeline.string()});
  args.insert(args.end(), {"--trace", trace.string(), "--report", report.string(), "--quiet"});

  const int rc = Run(args);
  // A scenario may expect the game to fail by setting "exit"; the trace and report are still
  // checked then.
  const int wantRc = run.value("exit", 0);
  std::vector<std::string> errors;
  if (rc != wantRc) errors.push_back("exit code " + std::to_string(rc) + ", expected " + std::to_string(wantRc));
  std::vector<json> lines;
  std::ifstream in(trace);
  for (std::string l; std::getline(in, l);) {
    json j = json::parse(l, nullptr, false);
    if (j.is_discarded()) errors.push_back("trace line " + std::to_string(lines.size() + 1) + " is not JSON");
    // A bad line is kept too, so the numbers given for later lines stay right.
    lines.push_back(std::move(j));
  }
  // With no report written this stays an empty object, and each report value expected is then
  // found missing.
  json rep = json::object();
  if (fs::exists(report) && !ReadJson(report, rep)) errors.push_back("the report is not JSON");
  for (std::string& e : stackfall::scenario::Check(expected, lines, rep)) errors.push_back(std::move(e));

  std::string cmd;
  for (auto& a : args) cmd += (cmd.empty() ? "" : " ") + a;
  if (errors.empty()) {
    std::cout << name << ": passed (" << lines.size() << " trace lines)\n";
    return 0;
  }
  std::cout << name << ": " << errors.size() << " mismatch(es) in the run\n  " << cmd << "\n";
  for (auto& e : errors) std::cout << "  " << e << "\n";
  // The game's own error is printed as a hint and is not counted as a mismatch.
  if (rep.contains("error")) std::cout << "  report error: " << rep["error"].dump() << "\n";
  return 1;
}
