/*
 * Writes the run's trace and report so that lost output becomes an error instead of a short file.
 * A failed trace line sets failed_, which stops later writes and makes Close return false. Output
 * is buffered, so a full disk may show only at the flush or the close, and both are checked.
 */
#include "app/TraceWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

namespace stackfall {
namespace {
std::string Reason(int err) { return err ? std::string(": ") + std::strerror(err) : std::string(); }
}  // namespace

bool TraceWriter::Open(const std::string& path, std::string& error) {
  path_ = path;
  // Cleared first so that a stale errno from earlier work is not given as the reason.
  errno = 0;
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    error = "cannot open the trace file " + path + Reason(errno);
    return false;
  }
  return true;
}

bool TraceWriter::Write(const nlohmann::ordered_json& line) {
  if (failed_ || !out_.is_open()) return false;
  // Replacement characters keep a non-UTF-8 string from a field out of the throw path.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out_) failed_ = true;
  return !failed_;
}

bool TraceWriter::Close(std::string& error) {
  // A trace that was not opened counts as success, so the runner can call Close without asking.
  if (!out_.is_open()) return true;
  errno = 0;
  out_.flush();
  if (!out_) failed_ = true;
  // Saved before close, which may change errno.
  int err = errno;
  out_.close();
  if (out_.fail()) failed_ = true;
  if (failed_) error = "the trace file " + path_ + " could not be written in full" + Reason(err);
  return !failed_;
}

bool WriteAllText(const std::string& path, const std::string& text, std::string& error) {
  errno = 0;
  if (path.empty()) {
    // stdout may be a full disk or a closed pipe as well as a terminal.
    bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    ok = std::fflush(stdout) == 0 && ok;
    if (!ok) error = "cannot write the report to stdout" + Reason(errno);
    return ok;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot open the report file " + path + Reason(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  int err = errno;
  // fclose stands before "&& ok" so that the file is closed even after a failed write.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) error = "cannot write the report to " + path + Reason(err ? err : errno);
  return ok;
}

}  // namespace stackfall
