/*
 * Turns the platform name compiled into the build into a device family, and converts between
 * families and their names.
 */
#include "engine/xr/Platform.h"

#include <cassert>

#ifndef STACKFALL_VR_PLATFORM
#error "STACKFALL_VR_PLATFORM must be defined by the build (engine/xr/CMakeLists.txt)"
#endif

namespace engine::xr {

const char* BuildSettingName() { return STACKFALL_VR_PLATFORM; }

// Matches the exact spelling, case included; several settings may give one family, as "Gear" and
// "Default" both give Oculus_Go.
std::optional<HeadsetFamily> FamilyOfSetting(std::string_view setting) {
  for (const BuildSetting& s : kBuildSettings)
    if (setting == s.name) return s.family;
  return std::nullopt;
}

HeadsetFamily BuildFamily() {
  // The CMake list of allowed values and kBuildSettings agree; configuring fails on any other value.
  static const HeadsetFamily f = [] {
    auto family = FamilyOfSetting(STACKFALL_VR_PLATFORM);
    assert(family && "VR_PLATFORM is no build setting");
    // Where NDEBUG removes the assert, an unknown setting falls back to Oculus_Go.
    return family.value_or(HeadsetFamily::Oculus_Go);
  }();
  return f;
}

const char* FamilyName(HeadsetFamily f) {
  switch (f) {
    case HeadsetFamily::Oculus_Go:
      return "Oculus_Go";
    case HeadsetFamily::Oculus_Rift:
      return "Oculus_Rift";
    case HeadsetFamily::Oculus_Quest:
      return "Oculus_Quest";
    case HeadsetFamily::Vive:
      return "Vive";
    case HeadsetFamily::Daydream:
      return "Daydream";
    case HeadsetFamily::ViveFocus:
      return "ViveFocus";
  }
  // Reached only by a value outside the enum.
  return "?";
}

// Compares with the FamilyName spellings, so "Vive" parses while the setting "OpenVR" gives empty.
std::optional<HeadsetFamily> ParseFamily(std::string_view name) {
  for (HeadsetFamily f : kAllFamilies)
    if (name == FamilyName(f)) return f;
  return std::nullopt;
}

}  // namespace engine::xr
