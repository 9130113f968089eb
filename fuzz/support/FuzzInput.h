#pragma once
// What every fuzz target shares: a scratch folder for the input's file, a copy
// of the assets folder the input can be dropped into, and the check that stops
// the fuzzer (and the regression replay) when a loader breaks a promise.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::fuzz {

/// This process's scratch folder (made on first use under TMPDIR, removed at exit).
const std::string& ScratchDir();

/// Writes the input to <scratch>/<relative> (folders made as needed); returns the full path.
std::string WriteScratch(const std::string& relative, const uint8_t* data, size_t size);

/// A folder that looks like the game's assets folder (every entry links to the
/// real one) except that `writable` is a real folder holding links to the real
/// files, so an input can be added there beside them. Made once per process.
std::string ScratchAssets(const std::string& writable);

/// Objects of the current world that are neither destroyed nor waiting to be.
size_t LiveObjects();

/// Quiets the engine log's echo (the fuzzer feeds thousands of broken files a second).
void QuietLog();

/// Prints what broke and aborts: the fuzzer keeps the input, the replay fails its test.
[[noreturn]] void Broken(const char* what, const std::string& detail, const char* file, int line);

}  // namespace engine::fuzz

/// A promise of the loader under test (no leak, an error that names the file...).
#define FUZZ_CHECK(cond, detail)                                              \
  do {                                                                        \
    if (!(cond)) ::engine::fuzz::Broken(#cond, (detail), __FILE__, __LINE__); \
  } while (0)
