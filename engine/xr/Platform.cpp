#include "engine/xr/Platform.h"

#include <cassert>

#ifndef STACKFALL_VR_PLATFORM
#error "STACKFALL_VR_PLATFORM must be defined by the build (engine/xr/CMakeLists.txt)"
#endif

namespace engine::xr {

HeadsetFamily BuildFamily() {
  // The CMake list of allowed values and ParseFamily agree; configuring fails on any other value.
  static const HeadsetFamily f = [] {
    auto parsed = ParseFamily(STACKFALL_VR_PLATFORM);
    assert(parsed && "VR_PLATFORM names no headset family");
    return parsed.value_or(HeadsetFamily::Oculus_Go);
  }();
  return f;
}

const char* FamilyName(HeadsetFamily f) {
  switch (f) {
    case HeadsetFamily::Oculus_Go: return "Oculus_Go";
    case HeadsetFamily::Oculus_Rift: return "Oculus_Rift";
    case HeadsetFamily::Oculus_Quest: return "Oculus_Quest";
    case HeadsetFamily::Vive: return "Vive";
    case HeadsetFamily::Daydream: return "Daydream";
    case HeadsetFamily::ViveFocus: return "ViveFocus";
  }
  return "?";
}

std::optional<HeadsetFamily> ParseFamily(std::string_view name) {
  for (HeadsetFamily f : kAllFamilies)
    if (name == FamilyName(f)) return f;
  return std::nullopt;
}

}  // namespace engine::xr
