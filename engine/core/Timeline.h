#pragma once
// A scripted input timeline: a JSON file of timed events that headless runs
// and tests replay. Modules register the actions they understand; the world
// applies due events at the start of each frame, before devices are latched.
//   {"events": [{"t": 0.5, "do": "press", "button": "trigger"},
//               {"frame": 80, "do": "release", "button": "trigger"}]}
#include <functional>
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

  /// Loads and checks a timeline; false with error naming the file and event index.
  bool Load(const std::string& path, std::string& error);
  bool LoadJson(const Json& doc, const std::string& file, std::string& error);
  /// Applies events due by this frame (by "t" in unscaled seconds or by "frame").
  void BeginFrame() override;
  int order() const override { return -1000; }
  /// Every event applied, follow-ups included.
  bool finished() const { return next_ >= events_.size() && followUps_.empty(); }
  size_t eventCount() const { return events_.size(); }

 private:
  struct Ev {
    double t = -1;
    int frame = -1;
    Json j;
  };
  // Applies one event of index i (for messages) and queues its follow-up.
  void Apply(size_t i, const Json& e, std::vector<std::pair<size_t, Json>>& followUps);

  std::vector<Ev> events_;
  std::vector<std::pair<size_t, Json>> followUps_;  // event index, event for the next frame
  size_t next_ = 0;
  std::string file_;
};

}  // namespace engine
