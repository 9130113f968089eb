#pragma once
// A scripted input timeline: a JSON file of timed events that headless runs
// and tests replay. Modules register the actions they understand; the world
// applies due events at the start of each frame, before devices are latched.
//   {"events": [{"t": 0.5, "do": "press", "button": "trigger"},
//               {"frame": 80, "do": "release", "button": "trigger"}]}
// An event may count its time from a mark instead of the start ("after":
// "play"): a moment the game reaches at a time no script can know beforehand
// (how long a scene takes to load, when a player skipped something). A
// timeline may also replay shared timelines first ("use": ["skip_opening"],
// files under assets/timelines/).
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Timeline : public Subsystem {
 public:
  using Action = std::function<bool(const Json& event, std::string& error)>;
  /// Registers a handler for events whose "do" is name (outlives worlds).
  /// "call", "pause" and "resume" are built in (engine/core/TimelineActions.cpp).
  static void RegisterAction(const std::string& name, Action a);
  static bool HasAction(const std::string& name);
  /// After an event of action name applies, a copy of it with "do": then applies
  /// at the start of the next frame: a "tap" is a "press" whose "release" follows
  /// one frame later. Register at start-up, like the actions.
  static void RegisterFollowUp(const std::string& name, const std::string& then);
  /// Declares a moment that code reaches (Reach) and events may name with "after".
  /// A timeline naming any other mark is refused at load, since its events could
  /// never apply. Register at start-up, like the actions (outlives worlds).
  static void RegisterMark(const std::string& name);
  static bool IsKnownMark(const std::string& name);

  /// Loads and checks a timeline; false with error naming the file and event index.
  bool Load(const std::string& path, std::string& error);
  bool LoadJson(const Json& doc, const std::string& file, std::string& error);
  /// Applies events due by this frame (by "t" in unscaled seconds or by "frame",
  /// counted from the start or from the event's mark).
  void BeginFrame() override;
  /// When a mark was first reached: unscaled seconds and frame number of that frame.
  struct Mark {
    double t = 0;
    int frame = 0;
  };
  /// Marks a moment of the run that events name with "after": only the first
  /// call for a name counts. An event {"after": name, "frame": 1} applies in the
  /// next frame, {"after": name, "t": 0.5} in the first frame 0.5 s after this
  /// one. Safe in any call of a frame; the game calls it through its own code.
  void Reach(const std::string& mark);
  /// The marks reached so far, by name.
  const std::map<std::string, Mark>& marks() const { return marks_; }
  /// Events not yet applied (waiting for their time or for their mark).
  size_t pendingCount() const;
  int order() const override { return -1000; }
  /// Every event applied, follow-ups included.
  bool finished() const { return next_ >= events_.size() && followUps_.empty(); }
  size_t eventCount() const { return events_.size(); }

 private:
  struct Ev {
    double t = -1;
    int frame = -1;
    std::string after;  // the mark the time counts from; empty: the start
    std::string where;  // "<file>: event <i>", for error lines
    Json j;
  };
  // Reads the events of list into events_, with where naming the file for errors.
  bool AddEvents(const Json& list, const std::string& file, std::string& error);
  // Loads the shared timelines a file names in "use", before its own events.
  bool AddUsed(const Json& doc, const std::string& file, std::string& error);
  // Applies one event of index i (for messages) and queues its follow-up.
  void Apply(size_t i, const Json& e, std::vector<std::pair<size_t, Json>>& followUps);

  std::vector<Ev> events_;
  std::vector<std::pair<size_t, Json>> followUps_;  // event index, event for the next frame
  size_t next_ = 0;
  std::string file_;
  std::map<std::string, Mark> marks_;
};

}  // namespace engine
