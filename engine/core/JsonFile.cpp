#include "engine/core/JsonFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace engine {
namespace {
// Deepest nesting in the text, stopping as soon as it passes limit. Strings are
// skipped so that a bracket inside one does not count; the parser reports any
// syntax fault afterwards, so this scan may be lenient about them.
bool NestingWithin(std::string_view text, int limit, size_t& where) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (inString) {
      if (ch == '\\')
        ++i;
      else if (ch == '"')
        inString = false;
      continue;
    }
    if (ch == '"')
      inString = true;
    else if (ch == '[' || ch == '{') {
      if (++depth > limit) {
        where = i;
        return false;
      }
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

std::string LineAndColumn(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

std::string DescribeOpenFailure(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? "file not found" : std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
  // It exists, so opening it failed for another reason (permissions, most often).
  std::ifstream probe(path, std::ios::binary);
  if (!probe) return errno ? std::strerror(errno) : "cannot be opened";
  return "cannot be read";
}

bool ReadFileBounded(const std::string& path, size_t limit, std::string& out, std::string& error) {
  out.clear();
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  struct stat st {};
  if (!in || (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
    error = path + ": " + DescribeOpenFailure(path);
    return false;
  }
  // Chunked rather than sized from stat: devices and pipes report no size, and
  // a file may grow while it is read. One byte past the limit tells "too large".
  char chunk[1 << 16];
  while (out.size() <= limit) {
    const size_t want = std::min(sizeof chunk, limit + 1 - out.size());
    in.read(chunk, static_cast<std::streamsize>(want));
    out.append(chunk, static_cast<size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) {
    out.clear();
    error = path + ": " + DescribeOpenFailure(path);
    return false;
  }
  if (out.size() > limit) {
    out.clear();
    error = path + ": holds more than " + std::to_string(limit) + " bytes, the most a file of this kind may hold";
    return false;
  }
  return true;
}

std::shared_ptr<const Json> ReadJsonFile(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadFileBounded(path, kMaxJsonBytes, text, error)) return nullptr;
  return ParseJsonText(text, path, error);
}

std::shared_ptr<const Json> ParseJsonText(std::string_view text, const std::string& path, std::string& error) {
  size_t where = 0;
  if (!NestingWithin(text, kMaxJsonDepth, where)) {
    error =
        path + ": " + LineAndColumn(text, where) + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return nullptr;
  }
  try {
    return std::make_shared<const Json>(Json::parse(text));
  } catch (const Json::exception& e) {
    error = path + ": not valid JSON: " + e.what();
    return nullptr;
  }
}

bool JsonToInt(const Json& j, int& out) {
  // Unsigned values come first because is_number_integer is true for them too. Read as int64_t,
  // 18446744073709551615 would become -1 and pass the range test below.
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  // Refuses floating-point values even when whole, so 1.0 returns false.
  if (!j.is_number_integer()) return false;
  auto v = j.get<int64_t>();
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace engine
