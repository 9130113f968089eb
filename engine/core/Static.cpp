/*
 * Keeps reset functions in a function-local list, so it exists whenever a static registers, and
 * runs them in order.
 */
#include "engine/core/Static.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

void StaticRegistry::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
void StaticRegistry::ResetAll() {
  for (auto& r : Resets()) r();
}

}  // namespace engine
