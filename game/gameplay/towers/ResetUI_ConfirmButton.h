#pragma once
// One of the reset confirmation's two pointer buttons. Action while it is
// hovered: Confirm starts the tower handler's full reset (its black fade
// begins in the same frame); either type then removes the canvas with both
// buttons. The press is marked as used, so the launcher, which decides late
// in the frame, fires no ball on it although the button is gone by then.
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "game/core/input/UIShotDisabler.h"

namespace game {

class ResetUI_Main;

class ResetUI_ConfirmButton : public UIShotDisabler {
 public:
  enum class ConfirmDeny : int { Confirm = 0, Deny = 1 };

  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<ResetUI_ConfirmButton>& t);

  /// The canvas the button belongs to; authored.
  engine::Handle<ResetUI_Main> mainUIManager;
  ConfirmDeny ButtonType = ConfirmDeny::Confirm;

  void OnPointerEnter() override;
  /// The base stay; Action Pressed (the live back end, read now) confirms or denies.
  void OnPointerStay() override;
  void OnPointerExit() override;

 private:
  void Warn(const std::string& what);
  bool warned_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::ResetUI_ConfirmButton::ConfirmDeny> {
  static constexpr std::pair<const char*, game::ResetUI_ConfirmButton::ConfirmDeny> kNames[] = {
      {"Confirm", game::ResetUI_ConfirmButton::ConfirmDeny::Confirm},
      {"Deny", game::ResetUI_ConfirmButton::ConfirmDeny::Deny}};
};
