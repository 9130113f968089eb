#pragma once

namespace game {

/// The sound types; each draws from one clip list of the game state (see
/// AudioManager's table, which is explicit and does not follow this order).
enum class SFX_Type {
  SFX_Impact_Soft = 0,
  SFX_Impact_Normal = 1,
  SFX_Impact_Reverb = 2,
  SFX_Zombie_Rise = 3,
  SFX_Zombie_Groan = 4,
  SFX_Zombie_Attack = 5,
  SFX_Player_Hurt = 6,
  SFX_Camera_Rotate = 7,
  SFX_Teleport = 8,
  SFX_Bullet_Pickup = 9,
  SFX_Life_Pickup = 10,
  SFX_Pickup = 11,
  SFX_Token_Human_Male = 12,
  SFX_Token_Human_Female = 13,
  SFX_Token_Zombie_Male = 14,
  SFX_Token_Zombie_Female = 15,
  SFX_Bounce_Ball = 16,
  SFX_Bounce_Pickup = 17,
};

inline constexpr int kSfxTypeCount = 18;

}  // namespace game
