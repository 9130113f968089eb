#include "engine/core/Timeline.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::map<std::string, Timeline::Action>& Actions() {
  static std::map<std::string, Timeline::Action> a;
  return a;
}
}  // namespace

void Timeline::RegisterAction(const std::string& name, Action a) { Actions()[name] = std::move(a); }
bool Timeline::HasAction(const std::string& name) { return Actions().count(name) != 0; }

bool Timeline::Load(const std::string& path, std::string& error) {
  auto doc = SceneBuild::ReadJson(path, error);
  return doc && LoadJson(*doc, path, error);
}

bool Timeline::LoadJson(const Json& doc, const std::string& file, std::string& error) {
  file_ = file;
  events_.clear();
  next_ = 0;
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    error = file + ": expected {\"events\": [...]}";
    return false;
  }
  const Json& list = doc["events"];
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    std::string where = file + ": event " + std::to_string(i);
    if (!e.is_object() || !e.contains("do") || !e["do"].is_string()) {
      error = where + ": needs \"do\"";
      return false;
    }
    Ev ev;
    if (e.contains("t") && e["t"].is_number()) ev.t = e["t"].get<double>();
    else if (e.contains("frame") && e["frame"].is_number_integer()) ev.frame = e["frame"].get<int>();
    else {
      error = where + ": needs a time \"t\" (seconds) or a \"frame\"";
      return false;
    }
    if (!HasAction(e["do"].get<std::string>())) {
      error = where + ": unknown action \"" + e["do"].get<std::string>() + "\"";
      return false;
    }
    ev.j = e;
    events_.push_back(std::move(ev));
  }
  return true;
}

void Timeline::BeginFrame() {
  const double now = Time::UnscaledTimeDouble();
  const int frame = Time::FrameCount();
  // Events stay in file order; each is applied in the first frame that reaches it.
  for (size_t i = next_; i < events_.size(); ++i) {
    Ev& e = events_[i];
    if (e.j.is_null()) continue;
    bool due = e.frame >= 0 ? frame >= e.frame : now + 1e-7 >= e.t;
    if (!due) continue;
    std::string err;
    auto it = Actions().find(e.j["do"].get<std::string>());
    if (it != Actions().end() && !it->second(e.j, err))
      Log::Error(file_ + ": event " + std::to_string(i) + ": " + err);
    e.j = nullptr;
  }
  while (next_ < events_.size() && events_[next_].j.is_null()) ++next_;
}

}  // namespace engine
