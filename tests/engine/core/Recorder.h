#pragma once
// A component that writes every lifecycle call into one shared journal, so
// tests can check the exact order of calls across objects.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::test {

std::vector<std::string>& Journal();

class Recorder : public Component {
 public:
  std::string label;
  std::function<void(Recorder*)> onUpdate;  // test hook run inside OnUpdate
  std::function<void(Recorder*)> onCreate;
  Handle<GameObject> other;

  void OnCreate() override {
    Note("create");
    if (onCreate) onCreate(this);
  }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnUpdate() override {
    Note("update");
    if (onUpdate) onUpdate(this);
  }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnLevelLoaded(int index) override { Note("level" + std::to_string(index)); }
  void Note(const std::string& what) { Journal().push_back((label.empty() ? name() : label) + ":" + what); }
};

/// A recorder that runs first in every phase.
class EarlyRecorder : public Recorder {};

void RegisterRecorder();
/// Journal entries that start with prefix (e.g. "a:"), or all, without the per-frame noise when asked.
std::vector<std::string> JournalWithout(std::initializer_list<const char*> calls);

}  // namespace engine::test
