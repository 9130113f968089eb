/*
 * Answers which headset family the program runs for and converts families to and from their enum
 * names. VR_Platform prefers a test override and otherwise takes the build setting, which is
 * parsed once and kept for the rest of the run.
 */
#include "game/core/platform/PlatformManager.h"

#include "engine/xr/Platform.h"

namespace game {

// -1 means no override. Platform values start at 0, so a test can force Default as well.
engine::Static<int> PlatformManager::override_{-1};

const char* ToString(Platform p) {
  switch (p) {
    case Platform::Default:
      return "Default";
    case Platform::Oculus_Go:
      return "Oculus_Go";
    case Platform::Oculus_Rift:
      return "Oculus_Rift";
    case Platform::Oculus_Quest:
      return "Oculus_Quest";
    case Platform::Vive:
      return "Vive";
    case Platform::OpenVR:
      return "OpenVR";
    case Platform::Windows_MixedReality:
      return "Windows_MixedReality";
    case Platform::Gear:
      return "Gear";
    case Platform::Daydream:
      return "Daydream";
    case Platform::Daydream_Standalone:
      return "Daydream_Standalone";
    case Platform::ViveFocus:
      return "ViveFocus";
  }
  return "Unknown";
}

std::optional<Platform> ParsePlatform(std::string_view name) {
  // Relies on the enum values running from 0 to kPlatformCount - 1 without gaps. The comparison is
  // exact: "Vive" matches, "vive" gives nullopt.
  for (int i = 0; i < kPlatformCount; ++i)
    if (name == ToString(static_cast<Platform>(i))) return static_cast<Platform>(i);
  return std::nullopt;
}

// The build setting spells the platform by its enum name; configuring refuses
// any other value, so the fallback is never taken in a configured build.
Platform PlatformManager::BuildPlatform() {
  static const Platform p = ParsePlatform(engine::xr::BuildSettingName()).value_or(Platform::Oculus_Go);
  return p;
}

Platform PlatformManager::VR_Platform() {
  if (override_.get() >= 0) return static_cast<Platform>(override_.get());
  return BuildPlatform();
}

void PlatformManager::SetPlatformForTests(Platform p) { override_ = static_cast<int>(p); }

}  // namespace game
