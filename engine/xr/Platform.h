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

/// The family this build was configured for (VR_PLATFORM).
HeadsetFamily BuildFamily();
/// Its name as the build setting spells it ("Oculus_Go").
const char* FamilyName(HeadsetFamily f);
/// Parses a build-setting spelling; empty when unknown.
std::optional<HeadsetFamily> ParseFamily(std::string_view name);

}  // namespace engine::xr
