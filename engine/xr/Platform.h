#pragma once
// The headset families the game can be built for. Which one is live is a build
// setting (CMake cache variable VR_PLATFORM, compiled into this module as
// STACKFALL_VR_PLATFORM); the device model can still be configured for any
// family at run time, which is how one test binary covers them all.
#include <optional>
#include <string_view>

namespace engine::xr {

enum class HeadsetFamily { Oculus_Go, Oculus_Rift, Oculus_Quest, Vive, Daydream, ViveFocus };

inline constexpr HeadsetFamily kAllFamilies[] = {HeadsetFamily::Oculus_Go,    HeadsetFamily::Oculus_Rift,
                                                 HeadsetFamily::Oculus_Quest, HeadsetFamily::Vive,
                                                 HeadsetFamily::Daydream,     HeadsetFamily::ViveFocus};

/// One value of the build setting VR_PLATFORM and the simulated devices it runs
/// on. The setting names the game's platform; several platforms share a device
/// family (a Gear headset has the Go's remote, Daydream_Standalone the Daydream
/// controller, the PC runtimes OpenVR and Windows_MixedReality two wands).
struct BuildSetting {
  const char* name;
  HeadsetFamily family;
};
/// Every value VR_PLATFORM accepts (engine/xr/CMakeLists.txt lists the same).
inline constexpr BuildSetting kBuildSettings[] = {
    {"Default", HeadsetFamily::Oculus_Go},
    {"Oculus_Go", HeadsetFamily::Oculus_Go},
    {"Oculus_Rift", HeadsetFamily::Oculus_Rift},
    {"Oculus_Quest", HeadsetFamily::Oculus_Quest},
    {"Vive", HeadsetFamily::Vive},
    {"OpenVR", HeadsetFamily::Vive},
    {"Windows_MixedReality", HeadsetFamily::Vive},
    {"Gear", HeadsetFamily::Oculus_Go},
    {"Daydream", HeadsetFamily::Daydream},
    {"Daydream_Standalone", HeadsetFamily::Daydream},
    {"ViveFocus", HeadsetFamily::ViveFocus},
};

/// The build setting VR_PLATFORM as written ("Oculus_Go"). Read at any time.
const char* BuildSettingName();
/// The device family of a build-setting value; empty when it is none of kBuildSettings.
std::optional<HeadsetFamily> FamilyOfSetting(std::string_view setting);
/// The device family this build runs on (the family of VR_PLATFORM).
HeadsetFamily BuildFamily();
/// Its name as the build setting spells it ("Oculus_Go").
const char* FamilyName(HeadsetFamily f);
/// Parses a build-setting spelling; empty when unknown.
std::optional<HeadsetFamily> ParseFamily(std::string_view name);

}  // namespace engine::xr
