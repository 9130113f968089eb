#pragma once
// Runs the game's executable as a child process, for tests of what only a whole
// run shows: exit codes, the report and trace files, write failures.
#include <string>
#include <vector>

namespace stackfall::test {

/// Runs the stackfall executable with args; stdout goes to stdoutPath (or is
/// dropped when empty), stderr to stderrPath (likewise). Returns the exit code, -1 if it did not exit.
int RunGame(const std::vector<std::string>& args, const std::string& stdoutPath = {},
            const std::string& stderrPath = {});
/// The whole content of a file, empty when it cannot be read.
std::string ReadText(const std::string& path);
/// A fresh path under the test's temporary folder.
std::string TempPath(const std::string& leaf);

}  // namespace stackfall::test
