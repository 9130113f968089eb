#pragma once
// The values a traced run watches: "NAME.FIELD", where NAME is a component type
// (its first live instance) or an object's name (the first of its components that
// declares FIELD) and FIELD is a field that type declares; or "game.KEY", the key
// KEY of the report's "game" object as it would be written now (the gates and
// other level-wide statics no component declares). Checked against the type
// registry and the scene and template files before the run starts.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace stackfall {

struct Watch {
  std::string spec;       // "NAME.FIELD" as given
  std::string name;       // type or object name
  std::string field;      // declared field, or "position" / "activeSelf" of an object
  bool byType = false;    // NAME is a component type (else an object name)
  bool byReport = false;  // NAME is "game": FIELD is a key of the report's "game" object
};

class WatchList {
 public:
  /// Parses and checks every spec; false with error naming the first bad one.
  /// assetsRoot is searched for the object names the scene and template files declare.
  bool Resolve(const std::vector<std::string>& specs, const std::string& assetsRoot, std::string& error);
  /// The watched values now, keyed by spec; null where the target does not exist (yet).
  /// Safe between frames only (reads the world's object lists).
  nlohmann::json Sample(engine::World& world) const;
  const std::vector<Watch>& watches() const { return watches_; }

 private:
  std::vector<Watch> watches_;
};

}  // namespace stackfall
