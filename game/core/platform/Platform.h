#pragma once
#include <optional>
#include <string_view>

namespace game {

/// The headset families. The value is also the index of the family's rig in
/// the camera manager's rig list, except Daydream_Standalone, which uses
/// Daydream's entry 8.
enum class Platform {
  Default = 0,
  Oculus_Go = 1,
  Oculus_Rift = 2,
  Oculus_Quest = 3,
  Vive = 4,
  OpenVR = 5,
  Windows_MixedReality = 6,
  Gear = 7,
  Daydream = 8,
  Daydream_Standalone = 9,
  ViveFocus = 10,
};

inline constexpr int kPlatformCount = 11;

/// The enum name ("Oculus_Go").
const char* ToString(Platform p);
/// The platform of an enum name (the spelling of the build setting VR_PLATFORM); empty for any other text.
std::optional<Platform> ParsePlatform(std::string_view name);

}  // namespace game
