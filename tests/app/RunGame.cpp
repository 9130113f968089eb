/*
 * Starts the executable in a forked child with its output sent to files, and blocks until it ends.
 * Tests get their paths from TempPath first and read the results with ReadText afterwards.
 */
#include "tests/app/RunGame.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace stackfall::test {
namespace {
void Redirect(const std::string& path, int fd) {
  int f = open(path.empty() ? "/dev/null" : path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (f >= 0) {
    dup2(f, fd);
    close(f);
  }
}
}  // namespace

int RunGame(const std::vector<std::string>& args, const std::string& stdoutPath, const std::string& stderrPath) {
  std::vector<std::string> all{STACKFALL_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of "all", which must stay unchanged until execv.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    Redirect(stdoutPath, 1);
    Redirect(stderrPath, 2);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied from
    // the test process.
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  // A child killed by a signal gives -1, so a crash matches no expected exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TempPath(const std::string& leaf) {
  auto dir = std::filesystem::temp_directory_path() / ("stackfall_app_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto p = dir / leaf;
  std::filesystem::remove_all(p);
  return p.string();
}

}  // namespace stackfall::test
