#include "game/gameplay/ai/CheckTokenTarget.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/gameplay/figures/CharacterBehavior.h"

namespace game {

using engine::bt::TaskStatus;

TaskStatus CheckTokenTarget::OnUpdate() {
  if (!target.bound()) return TaskStatus::Failure;
  engine::GameObject* held = target->value.get();
  if (held) {
    CharacterBehavior* figure = held->GetComponent<CharacterBehavior>();
    if (figure && !figure->m_knockedDown) return TaskStatus::Success;  // a standing target stays
    if (!figure && !warnedNotFigure_) {
      engine::Log::Warning("CheckTokenTarget on \"" + gameObject()->name() + "\": the target \"" + held->name() +
                           "\" is no figure (no CharacterBehavior); choosing another");
      warnedNotFigure_ = true;
    }
  }
  Choose();
  return TaskStatus::Success;
}

void CheckTokenTarget::Choose() {
  const engine::Vector3 here = transform()->position();
  float best = 9999999.0f;
  engine::GameObject* chosen = nullptr;
  bool any = false;
  for (CharacterBehavior* c : engine::FindObjectsOfType<CharacterBehavior>()) {
    if (c->m_knockedDown || c->gameObject()->name().find("Good") != std::string::npos) continue;
    any = true;
    // Strictly nearer replaces: ties go to the figure found first.
    float d = (c->transform()->position() - here).sqrMagnitude();
    if (d < best) {
      best = d;
      chosen = c->gameObject();
    }
  }
  target->value = chosen;
  if (chosen) {
    reportedNone_ = false;
    return;
  }
  (void)any;
  // Once per spell without figures: the tree asks every frame, and a line a frame would bury the log.
  if (!reportedNone_) engine::Log::Error("Could not assign target token, none left!");
  reportedNone_ = true;
}

}  // namespace game
