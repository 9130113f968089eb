#pragma once
// Writes the trace of a run: one JSON line per traced frame with the frame
// number, the unscaled time and the watched values. Every write is checked: a
// trace that could not be written in full fails the run.
#include <fstream>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace stackfall {

class TraceWriter {
 public:
  /// Opens path for writing; false with error naming the file.
  bool Open(const std::string& path, std::string& error);
  /// Writes one line; false (and the writer stays failed) once a write fails.
  bool Write(const nlohmann::ordered_json& line);
  /// Flushes and closes; false with error when any write was lost.
  bool Close(std::string& error);
  bool isOpen() const { return out_.is_open(); }

 private:
  std::ofstream out_;
  std::string path_;
  bool failed_ = false;
};

/// Writes text to path (stdout when path is empty), flushed and checked; false with error.
bool WriteAllText(const std::string& path, const std::string& text, std::string& error);

}  // namespace stackfall
