/*
 * Turns a message into a line, echoes it to stderr while the echo is on, then passes it to the
 * subscribers in the order they were added. The subscriber list, the token counter and the echo
 * flag are shared by the whole process. A capture is an ordinary subscriber that lives as long as
 * its token: it registers on construction, collects lines and unregisters on destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
struct Entry {
  int token;
  Log::Subscriber fn;
};
std::vector<Entry>& Subs() {
  static std::vector<Entry> s;
  return s;
}
int g_next = 1;
bool g_echo = true;
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}
}  // namespace

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  if (g_echo) std::fprintf(stderr, "[%s] %s\n", Prefix(level), line.text.c_str());
  // A snapshot, so that a subscriber may unsubscribe itself or log again.
  std::vector<Entry> snapshot = Subs();
  // A subscriber added during this loop first sees the next line.
  for (auto& e : snapshot) e.fn(line);
}

int Log::Subscribe(Subscriber s) {
  Subs().push_back({g_next, std::move(s)});
  return g_next++;
}

void Log::Unsubscribe(int token) {
  auto& s = Subs();
  for (auto it = s.begin(); it != s.end(); ++it)
    if (it->token == token) {
      s.erase(it);
      return;
    }
}

void Log::SetEcho(bool echo) { g_echo = echo; }
// g_next keeps counting, so a capture that outlives a reset holds a token no later subscriber can
// have.
void Log::Reset() { Subs().clear(); }

LogCapture::LogCapture() {
  token_ = Log::Subscribe([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Log::Unsubscribe(token_); }

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
  return n;
}
bool LogCapture::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
