#pragma once
// An on-screen error list: every error line of the log adds one instance of
// the line template under parent, with the message in its first interface
// text. Warnings and information lines add nothing. It subscribes before its
// first frame and unsubscribes when destroyed; an error logged while it
// handles one (a template without a text, say) adds no line of its own.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace game {

class ConsoleError : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<ConsoleError>& t);

  /// Authored: the error line's template (an inactive object with an interface text) and the lines' parent.
  engine::Handle<engine::GameObject> lineTemplate;
  engine::Handle<engine::Transform> parent;

  /// The lines made so far.
  int linesShown = 0;

  void OnStart() override;
  void OnDestroy() override;

 private:
  void HandleLog(const std::string& text);
  int token_ = -1;
  bool inHandler_ = false;
};

}  // namespace game
