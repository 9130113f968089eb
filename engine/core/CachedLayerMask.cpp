/*
 * Returns the stored mask while the settings version matches the one it was built for, and
 * otherwise rebuilds it from the layer names.
 */
#include "engine/core/CachedLayerMask.h"

#include "engine/core/ProjectSettings.h"

namespace engine {

CachedLayerMask::CachedLayerMask(std::initializer_list<const char*> names) : names_(names.begin(), names.end()) {}

int CachedLayerMask::get() const {
  const uint64_t version = ProjectSettings::Version();
  if (version == settingsVersion_) return mask_;
  mask_ = 0;
  for (const std::string& n : names_) {
    int l = LayerMask::NameToLayer(n);
    // Layers 0 and 3 give 1 | 8 = 9.
    if (l >= 0) mask_ |= (1 << l);
  }
  settingsVersion_ = version;
  return mask_;
}

}  // namespace engine
