#pragma once
// Reading the JSON files every loader starts from, with the errors a player
// or a modder can act on: which file, missing or unreadable (and why), where
// the syntax breaks, and a bound on nesting (a file nested tens of thousands
// of levels deep would overflow the stack of every recursive walk after it).
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

/// Deepest nesting of arrays and objects a JSON file may have.
inline constexpr int kMaxJsonDepth = 256;

/// Largest JSON file a loader reads (the level's scene is a few MiB). Reading stops
/// one byte past it, so a device that never ends ("/dev/zero") or a huge file costs
/// a bounded read and an error, not the machine's memory.
inline constexpr size_t kMaxJsonBytes = size_t(64) << 20;

/// Reads and parses a file. Null with error "<path>: <what>" when the file is
/// missing, unreadable (the system's reason), larger than kMaxJsonBytes, not
/// JSON or nested too deeply.
/// Safe anywhere (no log line, no world needed).
std::shared_ptr<const Json> ReadJsonFile(const std::string& path, std::string& error);

/// Parses text read from path (path is only for the error), as ReadJsonFile.
std::shared_ptr<const Json> ParseJsonText(std::string_view text, const std::string& path, std::string& error);

/// Reads at most limit bytes of a file into out. False with error "<path>: <what>" when
/// it cannot be opened or read, or holds more than limit bytes (out is then left empty).
/// Safe anywhere; the one bounded read that every text loader goes through.
bool ReadFileBounded(const std::string& path, size_t limit, std::string& out, std::string& error);

/// Why a file cannot be read: "file not found", "permission denied", ... (errno's text when opening failed).
std::string DescribeOpenFailure(const std::string& path);

/// A whole number in int's range (JSON integers may be up to 64 bits); false leaves out alone.
bool JsonToInt(const Json& j, int& out);

}  // namespace engine
