#pragma once

namespace game {

/// The full-screen effects, by their index in CameraEffects::Effects.
enum class CamEffect { BlackFade = 0, WhiteFade = 1, Damage = 2, BlackVignette = 3, EndFade = 4 };

inline constexpr int kCamEffectCount = 5;

}  // namespace game
