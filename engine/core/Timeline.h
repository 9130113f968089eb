#pragma once
// A scripted input timeline: a JSON file of timed events that headless runs
// and tests replay. Modules register the actions they understand; the world
// applies due events at the start of each frame, before devices are latched.
//   {"events": [{"t": 0.5, "do": "press", "button": "trigger"},
//               {"frame": 80, "do": "release", "button": "trigger"}]}
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Timeline : public Subsystem {
 public:
  using Action = std::function<bool(const Json& event, std::string& error)>;
  /// Registers a handler for events whose "do" is name (outlives worlds).
  static void RegisterAction(const std::string& name, Action a);
  static bool HasAction(const std::string& name);

  /// Loads and checks a timeline; false with error naming the file and event index.
  bool Load(const std::string& path, std::string& error);
  bool LoadJson(const Json& doc, const std::string& file, std::string& error);
  /// Applies events due by this frame (by "t" in unscaled seconds or by "frame").
  void BeginFrame() override;
  int order() const override { return -1000; }
  bool finished() const { return next_ >= events_.size(); }
  size_t eventCount() const { return events_.size(); }

 private:
  struct Ev {
    double t = -1;
    int frame = -1;
    Json j;
  };
  std::vector<Ev> events_;
  size_t next_ = 0;
  std::string file_;
};

}  // namespace engine
