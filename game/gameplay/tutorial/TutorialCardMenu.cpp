#include "game/gameplay/tutorial/TutorialCardMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "game/core/input/Controls.h"
#include "game/core/player/PlayerController.h"
#include "game/gameplay/balls/BallLauncher.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void TutorialCardMenu::Reflect(engine::TypeBuilder<TutorialCardMenu>& t) {
  t.Field("showing", &TutorialCardMenu::showing);
}

void TutorialCardMenu::OnCreate() {
  m_playerController = engine::FindObjectOfType<PlayerController>();
  m_animator = GetComponent<engine::anim::Animator>();
  m_controls = Controls::Instance.get();
  m_renderers.clear();
  // Inactive children too: the card's pieces may have been switched off in the
  // scene, and the animation brings them back.
  for (auto* r : GetComponentsInChildren<engine::render::Renderer>(true)) m_renderers.emplace_back(r);
  showing = false;
  // Hidden until the animation shows it.
  EnableRenderers(false);
}

void TutorialCardMenu::EnableRenderers(bool status) {
  for (auto& h : m_renderers)
    if (auto* r = h.get()) r->SetEnabled(status);
}

void TutorialCardMenu::EnableTutorialAnimated() {
  if (auto* a = m_animator.get()) a->SetEnabled(true);
}

void TutorialCardMenu::DisableTutorialAnimated() {
  if (auto* a = m_animator.get()) a->SetEnabled(false);
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
}

bool TutorialCardMenu::AnimatorOn() const {
  const auto* a = m_animator.get();
  return a && a->enabled();
}

bool TutorialCardMenu::Pressed(ZelkButton button) const {
  // A back end made after the card (tests, a late rig) is read again now.
  const Controls* c = m_controls ? m_controls.get() : Controls::Live();
  return c && c->GetButtonState(button) == ButtonState::Pressed;
}

void TutorialCardMenu::Open() {
  EnableTutorialAnimated();
  showing = true;
  ShowingTutorialCard = true;
  BallLauncher::CanFire = false;
  HandlePlacement();
}

void TutorialCardMenu::Close() {
  DisableTutorialAnimated();
  showing = false;
  BallLauncher::CanFire = true;
  ShowingTutorialCard = false;
  closedThisFrame = true;
}

void TutorialCardMenu::OnUpdate() {
  // Cleared first on every path: a close in an earlier frame must not keep
  // blocking the rig's turning through an end view or the opening.
  closedThisFrame = false;
  if (!m_playerController.get() || !CanShowTutorialCard) {
    if (showing && AnimatorOn()) Close();
    return;
  }
  const bool menu = Pressed(ZelkButton::Menu);
  if (showing && (Pressed(ZelkButton::Action) || Pressed(ZelkButton::Back) || menu) && AnimatorOn()) Close();
  // The desktop test key.
  if (!closedThisFrame && engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) {
    if (!showing)
      Open();
    else if (AnimatorOn())
      Close();
  }
  if (closedThisFrame || !menu) return;
  if (!showing)
    Open();
  else if (AnimatorOn())
    Close();
}

void TutorialCardMenu::HandlePlacement() {
  PlayerController* pc = m_playerController.get();
  engine::Transform* eye = pc ? pc->E() : nullptr;
  if (!eye) return;
  engine::Transform* head = eye->parent();
  // The view's yaw: the tracking space's world yaw plus the head's own.
  const float yaw = (head ? head->eulerAngles().y : 0.0f) + eye->localEulerAngles().y;
  const Quaternion r = Quaternion::AngleAxis(yaw, Vector3::up());
  transform()->SetPosition(pc->transform()->position() + r * Vector3(-kLeft, 0.0f, kAhead));
  transform()->SetRotation(r);
}

}  // namespace game
