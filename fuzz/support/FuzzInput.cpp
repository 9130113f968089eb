/*
 * Gives the fuzz targets files on disk to load, a count of live objects and a way to stop on a
 * broken promise. Everything written goes under one folder per process, which ScratchDir creates
 * on first use and both WriteScratch and ScratchAssets build on.
 */
#include "fuzz/support/FuzzInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::fuzz {
namespace fs = std::filesystem;

namespace {
struct Scratch {
  std::string dir;
  Scratch() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    // The process id keeps fuzzers running side by side out of each other's files.
    dir = base + "/stackfall_fuzz_" + std::to_string(getpid());
    fs::create_directories(dir);
  }
  ~Scratch() {
    std::error_code ec;
    // Removes links without following them, so the real assets survive; the error code keeps a
    // failed removal from throwing out of the destructor.
    fs::remove_all(dir, ec);
  }
};
}  // namespace

const std::string& ScratchDir() {
  static Scratch s;
  return s.dir;
}

std::string WriteScratch(const std::string& relative, const uint8_t* data, size_t size) {
  fs::path p = fs::path(ScratchDir()) / relative;
  fs::create_directories(p.parent_path());
  // Truncates, so a shorter input leaves no tail of the previous one.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return p.string();
}

std::string ScratchAssets(const std::string& writable) {
  static std::map<std::string, std::string> made;
  if (auto it = made.find(writable); it != made.end()) return it->second;
  // The real folder, whatever a loader later points the root at.
  const fs::path real = STACKFALL_ASSETS_DIR;
  // Numbered by the folders made so far: the first is assets_0, a second writable name gets
  // assets_1.
  const fs::path root = fs::path(ScratchDir()) / ("assets_" + std::to_string(made.size()));
  fs::create_directories(root / writable);
  for (auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != writable) fs::create_symlink(entry.path(), root / entry.path().filename());
  // The writable folder was skipped above and is filled entry by entry. An input needs a name the
  // real folder lacks, because writing through a link would reach the real file.
  if (fs::is_directory(real / writable))
    for (auto& entry : fs::directory_iterator(real / writable))
      fs::create_symlink(entry.path(), root / writable / entry.path().filename());
  return made[writable] = root.string();
}

size_t LiveObjects() {
  size_t n = 0;
  for (GameObject* go : World::Current().allObjects())
    if (go && !go->isDestroyed()) ++n;
  return n;
}

void QuietLog() { Log::SetEcho(std::getenv("STACKFALL_FUZZ_ECHO") != nullptr); }

void Broken(const char* what, const std::string& detail, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n  %s\n", file, line, what, detail.c_str());
  // Abort skips static destructors, so the scratch folder stays behind after a failed check.
  std::abort();
}

}  // namespace engine::fuzz
