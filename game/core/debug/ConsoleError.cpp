#include "game/core/debug/ConsoleError.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace game {

void ConsoleError::Reflect(engine::TypeBuilder<ConsoleError>& t) {
  t.Field("lineTemplate", &ConsoleError::lineTemplate)
      .Field("parent", &ConsoleError::parent)
      .Field("linesShown", &ConsoleError::linesShown);
}

void ConsoleError::OnStart() {
  // A handle, not a pointer: a line logged after this component is gone finds none.
  engine::Handle<ConsoleError> self(this);
  token_ = engine::Log::Subscribe([self](const engine::LogLine& line) {
    if (line.level != engine::LogLevel::Error) return;
    if (ConsoleError* c = self.get()) c->HandleLog(line.text);
  });
}

void ConsoleError::OnDestroy() {
  if (token_ >= 0) engine::Log::Unsubscribe(token_);
  token_ = -1;
}

void ConsoleError::HandleLog(const std::string& text) {
  // An error logged by what follows would come back here without end.
  if (inHandler_) return;
  inHandler_ = true;
  engine::GameObject* original = lineTemplate.get();
  if (original) {
    engine::GameObject* line = engine::World::Current().Instantiate(original, parent.get());
    line->SetActive(true);
    if (auto* t = line->GetComponentInChildren<engine::ui::Text>()) t->text = text;
    ++linesShown;
  }
  inHandler_ = false;
}

}  // namespace game
