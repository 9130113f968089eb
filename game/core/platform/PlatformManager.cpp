#include "game/core/platform/PlatformManager.h"

#include "engine/xr/Platform.h"

namespace game {

engine::Static<int> PlatformManager::override_{-1};

const char* ToString(Platform p) {
  switch (p) {
    case Platform::Default: return "Default";
    case Platform::Oculus_Go: return "Oculus_Go";
    case Platform::Oculus_Rift: return "Oculus_Rift";
    case Platform::Oculus_Quest: return "Oculus_Quest";
    case Platform::Vive: return "Vive";
    case Platform::OpenVR: return "OpenVR";
    case Platform::Windows_MixedReality: return "Windows_MixedReality";
    case Platform::Gear: return "Gear";
    case Platform::Daydream: return "Daydream";
    case Platform::Daydream_Standalone: return "Daydream_Standalone";
    case Platform::ViveFocus: return "ViveFocus";
  }
  return "Unknown";
}

Platform PlatformManager::BuildPlatform() {
  using F = engine::xr::HeadsetFamily;
  switch (engine::xr::BuildFamily()) {
    case F::Oculus_Go: return Platform::Oculus_Go;
    case F::Oculus_Rift: return Platform::Oculus_Rift;
    case F::Oculus_Quest: return Platform::Oculus_Quest;
    case F::Vive: return Platform::Vive;
    case F::Daydream: return Platform::Daydream;
    case F::ViveFocus: return Platform::ViveFocus;
  }
  return Platform::Oculus_Go;
}

Platform PlatformManager::VR_Platform() {
  if (override_.get() >= 0) return static_cast<Platform>(override_.get());
  return BuildPlatform();
}

void PlatformManager::SetPlatformForTests(Platform p) { override_ = static_cast<int>(p); }

}  // namespace game
