#pragma once
// A layer mask built from names once and rebuilt only when the project
// settings change: what per-frame code holds instead of calling
// LayerMask::GetMask (a name comparison per layer per call) every frame.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class CachedLayerMask {
 public:
  /// Names as LayerMask::GetMask takes them (an unknown name adds no bit).
  CachedLayerMask(std::initializer_list<const char*> names);
  /// The mask for the current settings; safe anywhere, cheap after the first call.
  int get() const;

 private:
  std::vector<std::string> names_;
  mutable int mask_ = 0;
  mutable uint64_t settingsVersion_ = 0;  // 0: never built
};

}  // namespace engine
