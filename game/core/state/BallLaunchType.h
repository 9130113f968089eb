#pragma once

namespace game {

/// How the launcher aims a shot; this build always uses STANDARD_SHOOT.
enum class BallLaunchType { GAZE_AIM = 0, POINT_AIM = 1, STANDARD_SHOOT = 2 };

}  // namespace game
