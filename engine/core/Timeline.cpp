#include "engine/core/Timeline.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Time.h"
#include "engine/core/TimelineActions.h"

namespace engine {
namespace {
std::map<std::string, Timeline::Action>& Actions() {
  static std::map<std::string, Timeline::Action> a = [] {
    std::map<std::string, Timeline::Action> core;
    AddCoreTimelineActions(core);
    return core;
  }();
  return a;
}
std::map<std::string, std::string>& FollowUps() {
  static std::map<std::string, std::string> f;
  return f;
}
}  // namespace

void Timeline::RegisterAction(const std::string& name, Action a) { Actions()[name] = std::move(a); }
bool Timeline::HasAction(const std::string& name) { return Actions().count(name) != 0; }
void Timeline::RegisterFollowUp(const std::string& name, const std::string& then) { FollowUps()[name] = then; }

bool Timeline::Load(const std::string& path, std::string& error) {
  auto doc = SceneBuild::ReadJson(path, error);
  return doc && LoadJson(*doc, path, error);
}

bool Timeline::LoadJson(const Json& doc, const std::string& file, std::string& error) {
  file_ = file;
  events_.clear();
  followUps_.clear();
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

void Timeline::Apply(size_t i, const Json& e, std::vector<std::pair<size_t, Json>>& followUps) {
  const std::string what = e["do"].get<std::string>();
  std::string err;
  auto it = Actions().find(what);
  if (it == Actions().end()) return;  // checked at load; a follow-up names a registered action
  if (!it->second(e, err)) {
    // A bad event feeds nothing, so it has nothing to follow up either.
    Log::Error(file_ + ": event " + std::to_string(i) + ": " + err);
    return;
  }
  if (auto f = FollowUps().find(what); f != FollowUps().end() && HasAction(f->second)) {
    Json next = e;
    next["do"] = f->second;
    followUps.emplace_back(i, std::move(next));
  }
}

void Timeline::BeginFrame() {
  const double now = Time::UnscaledTimeDouble();
  const int frame = Time::FrameCount();
  std::vector<std::pair<size_t, Json>> queued;
  // Last frame's follow-ups come first: a tap's release goes before anything due now.
  std::vector<std::pair<size_t, Json>> due = std::move(followUps_);
  followUps_.clear();
  for (auto& [i, e] : due) Apply(i, e, queued);
  // Events stay in file order; each is applied in the first frame that reaches it.
  for (size_t i = next_; i < events_.size(); ++i) {
    Ev& e = events_[i];
    if (e.j.is_null()) continue;
    bool isDue = e.frame >= 0 ? frame >= e.frame : now + 1e-7 >= e.t;
    if (!isDue) continue;
    Apply(i, e.j, queued);
    e.j = nullptr;
  }
  while (next_ < events_.size() && events_[next_].j.is_null()) ++next_;
  followUps_ = std::move(queued);
}

}  // namespace engine
