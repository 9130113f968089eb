#include "engine/core/Timeline.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/JsonFile.h"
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
std::set<std::string>& KnownMarks() {
  static std::set<std::string> m;
  return m;
}
std::string KnownMarkList() {
  std::string out;
  for (const std::string& m : KnownMarks()) out += (out.empty() ? "" : ", ") + m;
  return out.empty() ? "none are declared" : out;
}

// When the event is due: "t" seconds (finite, not negative) or "frame" frames
// (a whole number in int's range, not negative), counted from its mark or the start.
bool ReadWhen(const Json& e, const std::string& where, double& t, int& frame, std::string& error) {
  if (e.contains("t") && e["t"].is_number()) {
    t = e["t"].get<double>();
    if (!std::isfinite(t) || t < 0) {
      error = where + ": \"t\" must be a time in seconds, 0 or more (found " + e["t"].dump() + ")";
      return false;
    }
    return true;
  }
  if (e.contains("frame") && e["frame"].is_number()) {
    // A frame beyond int or below 0 would wrap to a small number and fire at once.
    if (!e["frame"].is_number_integer() || !JsonToInt(e["frame"], frame) || frame < 0) {
      error = where + ": \"frame\" must be a whole number from 0 to " + std::to_string(INT_MAX) + " (found " +
              e["frame"].dump() + ")";
      return false;
    }
    return true;
  }
  error = where + ": needs a time \"t\" (seconds) or a \"frame\"";
  return false;
}
}  // namespace

void Timeline::RegisterAction(const std::string& name, Action a) { Actions()[name] = std::move(a); }
bool Timeline::HasAction(const std::string& name) { return Actions().count(name) != 0; }
void Timeline::RegisterFollowUp(const std::string& name, const std::string& then) { FollowUps()[name] = then; }
void Timeline::RegisterMark(const std::string& name) { KnownMarks().insert(name); }
bool Timeline::IsKnownMark(const std::string& name) { return KnownMarks().count(name) != 0; }

bool Timeline::Load(const std::string& path, std::string& error) {
  auto doc = SceneBuild::ReadJson(path, error);
  return doc && LoadJson(*doc, path, error);
}

// Clears the old script, marks and follow-ups before the first check, so even a failed load drops
// what was there.
bool Timeline::LoadJson(const Json& doc, const std::string& file, std::string& error) {
  file_ = file;
  events_.clear();
  followUps_.clear();
  marks_.clear();
  next_ = 0;
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    error = file + ": expected {\"events\": [...]}";
    return false;
  }
  return AddUsed(doc, file, error) && AddEvents(doc["events"], file, error);
}

bool Timeline::AddUsed(const Json& doc, const std::string& file, std::string& error) {
  auto use = doc.find("use");
  if (use == doc.end()) return true;
  if (!use->is_array()) {
    error = file + ": \"use\" must be a list of timeline names (files under assets/timelines/)";
    return false;
  }
  for (size_t u = 0; u < use->size(); ++u) {
    const Json& n = (*use)[u];
    const std::string where = file + ": use " + std::to_string(u);
    // A name, never a path: a script picks among the shared timelines, it does not read files elsewhere.
    const std::string name = n.is_string() ? n.get<std::string>() : std::string();
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    if (!plain) {
      error = where + ": expected the name of a timeline under assets/timelines/ (letters, digits, _ and -)";
      return false;
    }
    const std::string path = Assets::Root() + "/timelines/" + name + ".json";
    auto used = SceneBuild::ReadJson(path, error);
    if (!used) {
      error = where + ": " + error;
      return false;
    }
    if (!used->is_object() || !used->contains("events") || !(*used)["events"].is_array()) {
      error = where + ": " + path + ": expected {\"events\": [...]}";
      return false;
    }
    // One level only, so that shared timelines cannot name each other in a circle.
    if (used->contains("use")) {
      error = where + ": " + path + ": a shared timeline cannot \"use\" others";
      return false;
    }
    if (!AddEvents((*used)["events"], path, error)) {
      error = where + ": " + error;
      return false;
    }
  }
  return true;
}

bool Timeline::AddEvents(const Json& list, const std::string& file, std::string& error) {
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    std::string where = file + ": event " + std::to_string(i);
    if (!e.is_object() || !e.contains("do") || !e["do"].is_string()) {
      error = where + ": needs \"do\"";
      return false;
    }
    Ev ev;
    if (!ReadWhen(e, where, ev.t, ev.frame, error)) return false;
    if (e.contains("after")) {
      if (!e["after"].is_string() || e["after"].get<std::string>().empty()) {
        error = where + ": \"after\" must name a mark (a text)";
        return false;
      }
      ev.after = e["after"].get<std::string>();
      if (!IsKnownMark(ev.after)) {
        error = where + ": \"after\" names \"" + ev.after +
                "\", a mark the game never reaches (its marks: " + KnownMarkList() + ")";
        return false;
      }
    }
    if (!HasAction(e["do"].get<std::string>())) {
      error = where + ": unknown action \"" + e["do"].get<std::string>() + "\"";
      return false;
    }
    ev.where = where;
    ev.j = e;
    events_.push_back(std::move(ev));
  }
  return true;
}

// Runs one event and, if its action succeeds, queues a copy with only "do" changed to the
// follow-up's name, so the second action sees the same fields. The index i travels with the copy,
// so its errors name the event it came from.
void Timeline::Apply(size_t i, const Json& e, std::vector<std::pair<size_t, Json>>& followUps) {
  const std::string& where = i < events_.size() ? events_[i].where : file_;
  const std::string what = e["do"].get<std::string>();
  std::string err;
  auto it = Actions().find(what);
  if (it == Actions().end()) return;  // checked at load; a follow-up names a registered action
  if (!it->second(e, err)) {
    // A bad event feeds nothing, so it has nothing to follow up either.
    Log::Error(where + ": " + err);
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
    double from = 0;
    int fromFrame = 0;
    if (!e.after.empty()) {
      auto m = marks_.find(e.after);
      if (m == marks_.end()) continue;  // its mark has not come yet
      from = m->second.t;
      fromFrame = m->second.frame;
    }
    // In 64 bits: a mark late in the run plus a frame count near int's top stays in range.
    bool isDue = e.frame >= 0 ? int64_t{frame} >= int64_t{fromFrame} + e.frame : now + 1e-7 >= from + e.t;
    if (!isDue) continue;
    Apply(i, e.j, queued);
    e.j = nullptr;
  }
  while (next_ < events_.size() && events_[next_].j.is_null()) ++next_;
  followUps_ = std::move(queued);
}

void Timeline::Reach(const std::string& mark) {
  // The first time counts: a moment that comes again (a second gallery) must
  // not move events that already count from the first.
  marks_.emplace(mark, Mark{Time::UnscaledTimeDouble(), Time::FrameCount()});
}

// Includes events whose mark has not come, so the count may stay above zero until Reach is called.
size_t Timeline::pendingCount() const {
  size_t n = followUps_.size();
  for (size_t i = next_; i < events_.size(); ++i)
    if (!events_[i].j.is_null()) ++n;
  return n;
}

}  // namespace engine
