#pragma once
// The engine log: information, warning and error lines, echoed to stderr and
// handed to every subscriber (tests subscribe to check the game's log lines).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Subscriber = std::function<void(const LogLine&)>;
  /// Safe anywhere, including inside physics and lifecycle calls.
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  /// Returns a token for Unsubscribe. Subscribers run in subscription order.
  static int Subscribe(Subscriber s);
  static void Unsubscribe(int token);
  /// Echo to stderr (on by default; tests may turn it off for noisy cases).
  static void SetEcho(bool echo);
  /// Drops every subscriber; part of the reset between worlds.
  static void Reset();
};

/// Records every line while alive; what tests use to check log output.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& lines() const { return lines_; }
  /// Number of lines of this level whose text contains fragment.
  int Count(LogLevel level, std::string_view fragment) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int token_;
};

}  // namespace engine
